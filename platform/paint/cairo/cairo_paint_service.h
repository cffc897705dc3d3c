// The cairo backend of painting: image surfaces in ARGB, regions as cairo regions, and a cairo context
// that paints without antialiasing unless a smoothing mode asks for it.
#pragma once

#include "platform/paint/paint_service.h"

namespace platform::paint::cairo {

class CairoPaintService final : public PaintService {
public:
    std::unique_ptr<Surface> createSurface(int width, int height) override;
    Status createCanvas(Surface& surface, std::unique_ptr<Canvas>& canvas) override;
    std::unique_ptr<Region> createRectRegion(const RegionRect& rect) override;
    Status createPen(std::uint32_t argb, float width, std::unique_ptr<Pen>& pen) override;
    Status createSolidBrush(std::uint32_t argb, std::unique_ptr<Brush>& brush) override;
};

} // namespace platform::paint::cairo
