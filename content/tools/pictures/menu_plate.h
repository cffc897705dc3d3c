// Where a lit menu plate puts its cursor diamond and its label along the plate, so that the diamond
// never lies under the label's first glyphs.
#pragma once

#include <cairo.h>

#include <string>

namespace vesk::content::pictures {

struct PlateRow {
    // Whether the diamond is drawn: a label too wide to leave it room goes without.
    bool marker;
    double markerCentreX;
    double markerSize;
    double labelLeft;
    double labelCentreX;
};

// The row of the lit look of a plate of the given width, its label set in the menu font of the size.
PlateRow litPlateRow(cairo_t* cr, double plateWidth, const std::string& label, double fontSize);

// The menu font at a size in pixels, as the plates set their labels.
std::string menuFontOf(double size);

} // namespace vesk::content::pictures
