/*
 * Encodes a cairo surface as a PNG held in memory, collecting the pieces that cairo hands to a
 * callback.
 */
#include "content/tools/pictures/canvas.h"

#include <stdexcept>

namespace vesk::content::pictures {

namespace {

// `closure` is encodePng's own Bytes; appending keeps the pieces in order.
cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Bytes encodePng(cairo_surface_t* surface) {
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    Bytes png;
    if (cairo_surface_write_to_png_stream(surface, appendToBytes, &png) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo could not write the PNG");
    }
    return png;
}

} // namespace vesk::content::pictures
