// zolt::awt::Graphics: the painting context that a component tree paints through, on a software
// surface: an origin for the component being painted, a current colour with the pen and solid brush
// made in it, a clip, and the last painting status.
#pragma once

#include "graphics/window/z_region.h"
#include "platform/paint/paint_service.h"

#include <cstdint>
#include <memory>

namespace zolt::awt {

class Graphics {
public:
    // Paints on the surface, which must outlive the context; the colour starts as opaque white.
    explicit Graphics(platform::paint::Surface& surface);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The colour packed as a << 24 | r << 16 | g << 8 | b; the pen and brush are made again in it.
    void setColor(int r, int g, int b, int a);
    // Deletes the pen and brush and makes a pen of width 1 and a solid brush in the current colour.
    void resetPenAndBrush();
    // The same, after setting the colour to opaque white.
    void resetPenAndBrushToWhite();
    // The clip becomes the region (it replaces the clip before it).
    void setClip(const ZRegion& region);
    // Smoothing and text rendering go back to their defaults.
    void resetQuality();
    void setOrigin(int x, int y);

    // Drawing, at positions relative to the origin: a rectangle filled with the brush, and one outlined
    // with the pen (its far edges on x + width and y + height).
    void fillRect(int x, int y, int width, int height);
    void drawRect(int x, int y, int width, int height);

    std::uint32_t getColor() const { return color; }
    int getOriginX() const { return originX; }
    int getOriginY() const { return originY; }
    // The last status other than success that a painting call answered (0 while there was none).
    platform::paint::Status getLastStatus() const { return lastStatus; }

private:
    static constexpr std::uint32_t opaqueWhite = 0xFFFFFFFFu;

    // Keeps a failure as the last status; painting goes on.
    void note(platform::paint::Status status);

    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::uint32_t color = opaqueWhite;
    std::unique_ptr<platform::paint::Pen> pen;
    std::unique_ptr<platform::paint::Brush> brush;
    std::unique_ptr<platform::paint::Canvas> canvas;
    platform::paint::Status lastStatus = platform::paint::Ok;
};

} // namespace zolt::awt
