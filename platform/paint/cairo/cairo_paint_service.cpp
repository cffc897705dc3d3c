/*
 * Implements the paint service on cairo image surfaces. The service creates surfaces, regions,
 * pens and brushes, and a canvas that draws on one of its surfaces. Drawing calls receive the
 * abstract types and cast them back, so an object from another implementation is answered with
 * InvalidParameter. The wrappers of cairo objects own them and release them on destruction, while
 * pens and brushes are plain values that become cairo state only when something is drawn.
 */
#include "platform/paint/cairo/cairo_paint_service.h"

#include <cairo.h>

#include <algorithm>

namespace platform::paint::cairo {

namespace {

constexpr int lastSmoothingMode = 5;
constexpr int lastTextRenderingHint = 5;

class CairoSurface final : public Surface {
public:
    // Takes over the caller's reference, which the destructor gives back; copying is deleted
    // because two owners would release it twice.
    explicit CairoSurface(cairo_surface_t* surface) : surface_(surface) {}
    ~CairoSurface() override { cairo_surface_destroy(surface_); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;

    int width() const override { return cairo_image_surface_get_width(surface_); }
    int height() const override { return cairo_image_surface_get_height(surface_); }
    std::uint32_t pixel(int x, int y) const override {
        // Outside the image the answer is 0, the same as for a fully transparent pixel.
        if (x < 0 || y < 0 || x >= width() || y >= height()) {
            return 0;
        }
        // Cairo may hold back drawing, so it must be flushed before the memory is read directly.
        cairo_surface_flush(surface_);
        // The stride counts bytes, so the row is found through a byte pointer and only then read
        // as 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return unpremultiplied(reinterpret_cast<const std::uint32_t*>(row)[x]);
    }

    cairo_surface_t* surface() const { return surface_; }

private:
    // Cairo stores colours multiplied by alpha; this divides it out again, rounding to nearest.
    // With alpha 128, a stored 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is answered early,
    // since it would divide by zero, and the minimum keeps a channel larger than its alpha from
    // spilling into the next one.
    static std::uint32_t unpremultiplied(std::uint32_t premultiplied) {
        const std::uint32_t alpha = premultiplied >> 24;
        if (alpha == 0) {
            return 0;
        }
        std::uint32_t argb = alpha << 24;
        for (const int shift : {16, 8, 0}) {
            const std::uint32_t channel = (premultiplied >> shift) & 0xFFu;
            argb |= std::min(255u, (channel * 255u + alpha / 2) / alpha) << shift;
        }
        return argb;
    }

    cairo_surface_t* surface_;
};

class CairoRegion final : public Region {
public:
    explicit CairoRegion(cairo_region_t* region) : region_(region) {}
    ~CairoRegion() override { cairo_region_destroy(region_); }
    CairoRegion(const CairoRegion&) = delete;
    CairoRegion& operator=(const CairoRegion&) = delete;

    cairo_region_t* region() const { return region_; }

private:
    cairo_region_t* region_;
};

class CairoPen final : public Pen {
public:
    CairoPen(std::uint32_t argb, float width) : argb(argb), width(width) {}
    const std::uint32_t argb;
    const float width;
};

class CairoBrush final : public Brush {
public:
    explicit CairoBrush(std::uint32_t argb) : argb(argb) {}
    const std::uint32_t argb;
};

void setSource(cairo_t* context, std::uint32_t argb) {
    const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFFu) / 255.0; };
    cairo_set_source_rgba(context, channel(16), channel(8), channel(0), channel(24));
}

class CairoCanvas final : public Canvas {
public:
    // Takes over the context. Shapes start without antialiasing until setSmoothingMode turns it
    // on.
    explicit CairoCanvas(cairo_t* context) : context_(context) {
        cairo_set_antialias(context_, CAIRO_ANTIALIAS_NONE);
    }
    ~CairoCanvas() override { cairo_destroy(context_); }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    Status setClip(const Region& region, int combineMode) override {
        const auto* cairoRegion = dynamic_cast<const CairoRegion*>(&region);
        // Both refusals come before the context is touched, so the old clip stays in force.
        if (!cairoRegion || (combineMode != CombineModeReplace && combineMode != CombineModeIntersect)) {
            return cairoRegion ? NotImplemented : InvalidParameter;
        }
        // cairo_clip can only narrow the current clip. Replacing therefore resets it first, while
        // intersecting just leaves it in place.
        if (combineMode == CombineModeReplace) {
            cairo_reset_clip(context_);
        }
        // Drops any leftover path, which would otherwise join the clip. A region without
        // rectangles leaves the path empty, and the clip then shuts out all drawing.
        cairo_new_path(context_);
        for (int i = 0; i < cairo_region_num_rectangles(cairoRegion->region()); ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(cairoRegion->region(), i, &rect);
            cairo_rectangle(context_, rect.x, rect.y, rect.width, rect.height);
        }
        cairo_clip(context_);
        return Ok;
    }

    Status setSmoothingMode(int mode) override {
        if (mode < SmoothingModeDefault || mode > lastSmoothingMode) {
            return InvalidParameter;
        }
        // Other modes in the range are accepted too, but turn antialiasing off. Text is governed
        // separately, by the font options.
        const bool smooth = mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias;
        cairo_set_antialias(context_, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        return Ok;
    }

    Status setTextRenderingHint(int hint) override {
        // The hint indexes the table below, so this check also keeps the lookup within its six
        // entries.
        if (hint < TextRenderingHintSystemDefault || hint > lastTextRenderingHint) {
            return InvalidParameter;
        }
        // 0 the system's default; 1 and 2 one bit a pixel; 3 and 4 grey antialiasing; 5 subpixels.
        static constexpr cairo_antialias_t byHint[] = {CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_NONE,
                                                       CAIRO_ANTIALIAS_NONE,    CAIRO_ANTIALIAS_GRAY,
                                                       CAIRO_ANTIALIAS_GRAY,    CAIRO_ANTIALIAS_SUBPIXEL};
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, byHint[hint]);
        cairo_set_font_options(context_, options);
        // The context keeps its own copy of the options, so they can be released here.
        cairo_font_options_destroy(options);
        return Ok;
    }

    Status fillRectangle(const Brush& brush, int x, int y, int width, int height) override {
        const auto* solid = dynamic_cast<const CairoBrush*>(&brush);
        if (!solid || width < 0 || height < 0) {
            return InvalidParameter;
        }
        traceRectangle(solid->argb, x, y, width, height);
        cairo_fill(context_);
        return Ok;
    }

    // The outline reaches one pixel further than a fill of the same size: at x = 2 with width 10
    // and a pen of width 1, the sides are centred on 2.5 and 12.5 and cover columns 2 to 12.
    Status drawRectangle(const Pen& pen, int x, int y, int width, int height) override {
        const auto* line = dynamic_cast<const CairoPen*>(&pen);
        if (!line || width < 0 || height < 0) {
            return InvalidParameter;
        }
        // On pixel centres, so that a line of width 1 covers whole pixels.
        traceRectangle(line->argb, x + 0.5, y + 0.5, width, height);
        cairo_set_line_width(context_, line->width);
        cairo_stroke(context_);
        return Ok;
    }

private:
    // Sets the colour on each call, because the context is shared by fills and outlines, and
    // leaves the path for the caller to fill or stroke, which also clears it.
    void traceRectangle(std::uint32_t argb, double x, double y, int width, int height) {
        setSource(context_, argb);
        cairo_new_path(context_);
        cairo_rectangle(context_, x, y, width, height);
    }

    cairo_t* context_;
};

} // namespace

std::unique_ptr<Surface> CairoPaintService::createSurface(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of the object it returns, not through a null
    // pointer, and the failed object may be destroyed like a good one.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_unique<CairoSurface>(surface);
}

Status CairoPaintService::createCanvas(Surface& surface, std::unique_ptr<Canvas>& canvas) {
    const auto* image = dynamic_cast<const CairoSurface*>(&surface);
    if (!image) {
        return InvalidParameter;
    }
    // The context holds its own reference to the cairo surface, so the pixels stay valid for the
    // canvas even if the Surface object goes first.
    cairo_t* context = cairo_create(image->surface());
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return OutOfMemory;
    }
    canvas = std::make_unique<CairoCanvas>(context);
    return Ok;
}

std::unique_ptr<Region> CairoPaintService::createRectRegion(const RegionRect& rect) {
    // Corners in either order name the same rectangle.
    const cairo_rectangle_int_t area{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                                     std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
    // Left 10 and right 4 arrive here as x = 4 with width 6.
    cairo_region_t* region = cairo_region_create_rectangle(&area);
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return nullptr;
    }
    return std::make_unique<CairoRegion>(region);
}

Status CairoPaintService::createPen(std::uint32_t argb, float width, std::unique_ptr<Pen>& pen) {
    // Written as a negated comparison so that NaN is refused along with negative widths.
    if (!(width >= 0.0f)) {
        return InvalidParameter;
    }
    pen = std::make_unique<CairoPen>(argb, width);
    return Ok;
}

Status CairoPaintService::createSolidBrush(std::uint32_t argb, std::unique_ptr<Brush>& brush) {
    brush = std::make_unique<CairoBrush>(argb);
    return Ok;
}

} // namespace platform::paint::cairo

namespace platform {

template <> paint::PaintService& Backend<paint::PaintService>::real() {
    // Built on the first call and shared by later ones.
    static paint::cairo::CairoPaintService service;
    return service;
}

} // namespace platform
