// Test backend for painting: records every call with its values, fails a named operation with a named
// status on request, and paints no pixels (its surfaces stay transparent).
#pragma once

#include "platform/call_script.h"
#include "platform/paint/paint_service.h"

#include <vector>

namespace platform::paint::test {

enum class PaintCall {
    createSurface,
    createCanvas,
    createRectRegion,
    createPen,
    createSolidBrush,
    setClip,
    setSmoothingMode,
    setTextRenderingHint,
    fillRectangle,
    drawRectangle,
};

// One call: the colour of a pen, brush or the fill or outline drawn with one; the rectangle of a
// region, a clip (the region's), a fill or an outline (x, y, x + width, y + height); a mode or hint.
struct PaintRecord {
    PaintCall call;
    std::uint32_t argb = 0;
    float width = 0.0f;
    RegionRect rect;
    int mode = 0;
};

class RecordingPaintService final : public PaintService {
public:
    // Failures are scripted with the status as the result: script().failNext(PaintCall::createPen, 3).
    CallScript<PaintCall>& script() { return script_; }

    std::unique_ptr<Surface> createSurface(int width, int height) override;
    Status createCanvas(Surface& surface, std::unique_ptr<Canvas>& canvas) override;
    std::unique_ptr<Region> createRectRegion(const RegionRect& rect) override;
    Status createPen(std::uint32_t argb, float width, std::unique_ptr<Pen>& pen) override;
    Status createSolidBrush(std::uint32_t argb, std::unique_ptr<Brush>& brush) override;

    std::vector<PaintRecord> records() const;
    std::vector<PaintRecord> recordsOf(PaintCall call) const;
    // Pens, brushes and regions made and not yet destroyed.
    int liveObjects() const { return *live_; }

private:
    class Painting;
    // Records the call; the scripted failure, or Ok.
    Status enter(const PaintRecord& record);

    CallScript<PaintCall> script_;
    mutable std::mutex mutex_;
    std::vector<PaintRecord> records_;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

} // namespace platform::paint::test
