// Owning handles for cairo and pango objects, and the canvas a picture function draws on.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cairo.h>
#include <memory>
#include <pango/pangocairo.h>

namespace vesk::content::pictures {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct FontDeleter {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;
using Layout = std::unique_ptr<PangoLayout, GObjectDeleter>;
using Font = std::unique_ptr<PangoFontDescription, FontDeleter>;

// A picture being drawn: its size and the cairo context, in pixels, origin at the top-left.
struct Canvas {
    cairo_t* cr;
    int width;
    int height;
};

// The PNG file of a finished surface.
Bytes encodePng(cairo_surface_t* surface);

} // namespace vesk::content::pictures
