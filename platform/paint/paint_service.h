// Painting on a software surface: regions, pens, solid brushes and a painting context with a clip,
// smoothing and a text rendering hint, as the window's component tree paints through them. Results
// are the status codes the framework's painting context keeps (0 is success).
#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <memory>

namespace platform::paint {

using Status = int;
inline constexpr Status Ok = 0;
inline constexpr Status GenericError = 1;
inline constexpr Status InvalidParameter = 2;
inline constexpr Status OutOfMemory = 3;
inline constexpr Status NotImplemented = 6;

// How a new clip combines with the current one.
inline constexpr int CombineModeReplace = 0;
inline constexpr int CombineModeIntersect = 1;

// Smoothing modes (0 to 5) and text rendering hints (0 to 5); 0 is the default of each.
inline constexpr int SmoothingModeDefault = 0;
inline constexpr int SmoothingModeHighQuality = 2;
inline constexpr int SmoothingModeAntiAlias = 4;
inline constexpr int TextRenderingHintSystemDefault = 0;

// A rectangle in surface pixels, the right and bottom edges excluded.
struct RegionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const RegionRect&) const = default;
};

class Region {
public:
    virtual ~Region() = default;
};

class Pen {
public:
    virtual ~Pen() = default;
};

class Brush {
public:
    virtual ~Brush() = default;
};

// Pixels to paint on, 32-bit ARGB, transparent black when made.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixel as ARGB (not premultiplied); 0 outside the surface.
    virtual std::uint32_t pixel(int x, int y) const = 0;
};

// The painting context on one surface. Positions are surface pixels.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Status setClip(const Region& region, int combineMode) = 0;
    virtual Status setSmoothingMode(int mode) = 0;
    virtual Status setTextRenderingHint(int hint) = 0;
    virtual Status fillRectangle(const Brush& brush, int x, int y, int width, int height) = 0;
    // The outline of a width × height rectangle, its right and bottom edges on x + width and y + height.
    virtual Status drawRectangle(const Pen& pen, int x, int y, int width, int height) = 0;
};

class PaintService {
public:
    virtual ~PaintService() = default;
    // Null when the surface cannot be made.
    virtual std::unique_ptr<Surface> createSurface(int width, int height) = 0;
    virtual Status createCanvas(Surface& surface, std::unique_ptr<Canvas>& canvas) = 0;
    // Null when the region cannot be made.
    virtual std::unique_ptr<Region> createRectRegion(const RegionRect& rect) = 0;
    virtual Status createPen(std::uint32_t argb, float width, std::unique_ptr<Pen>& pen) = 0;
    virtual Status createSolidBrush(std::uint32_t argb, std::unique_ptr<Brush>& brush) = 0;
};

} // namespace platform::paint

template <> platform::paint::PaintService& platform::Backend<platform::paint::PaintService>::real();

namespace platform::paint {

inline PaintService& paintService() {
    return Backend<PaintService>::get();
}

} // namespace platform::paint
