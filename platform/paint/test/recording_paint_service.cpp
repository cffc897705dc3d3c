/*
 * Each call on the service or on a canvas it made is turned into a PaintRecord and passed to
 * enter, which stores it and then asks the script for a status. Only an Ok status lets a create
 * call build its object. Pens, brushes and regions carry their creation values, so that later
 * drawing and clip calls can copy them into their own records. These objects share one live
 * counter with the service, while canvases refer back to the service and must not outlive it.
 */
#include "platform/paint/test/recording_paint_service.h"

#include <algorithm>

namespace platform::paint::test {

namespace {

// A pen, brush or region of the test backend: its colour, width or rectangle, and a count of the
// objects alive.
class RecordedObject final : public Pen, public Brush, public Region {
public:
    RecordedObject(std::shared_ptr<int> live, std::uint32_t argb, float width, const RegionRect& rect)
        : argb(argb), width(width), rect(rect), live_(std::move(live)) {
        // The counter is held through a shared pointer, so an object that outlives the service can
        // still count itself out.
        ++*live_;
    }
    ~RecordedObject() override { --*live_; }
    RecordedObject(const RecordedObject&) = delete;
    RecordedObject& operator=(const RecordedObject&) = delete;

    const std::uint32_t argb;
    const float width;
    const RegionRect rect;

private:
    std::shared_ptr<int> live_;
};

class BlankSurface final : public Surface {
public:
    BlankSurface(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint32_t pixel(int, int) const override { return 0; }

private:
    int width_;
    int height_;
};

// Turns a position and size into edges, the form that records keep: x 10, y 20, width 30, height
// 40 becomes {10, 20, 40, 60}.
RegionRect spanOf(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// Pen, Brush and Region have no common base, hence the second template parameter. The result is
// null for an object of another class, and callers then record zeros in place of its values.
template <class Object, class Base> const Object* recorded(const Base& object) {
    return dynamic_cast<const Object*>(&object);
}

} // namespace

// Nested in the service so that it can reach the private enter. It keeps no clip or mode of its
// own: each call leaves nothing but a record.
class RecordingPaintService::Painting final : public Canvas {
public:
    explicit Painting(RecordingPaintService& service) : service_(service) {}

    Status setClip(const Region& region, int combineMode) override {
        const auto* object = recorded<RecordedObject>(region);
        return service_.enter(
            {PaintCall::setClip, 0, 0.0f, object ? object->rect : RegionRect{}, combineMode});
    }
    Status setSmoothingMode(int mode) override {
        return service_.enter({PaintCall::setSmoothingMode, 0, 0.0f, {}, mode});
    }
    Status setTextRenderingHint(int hint) override {
        return service_.enter({PaintCall::setTextRenderingHint, 0, 0.0f, {}, hint});
    }
    Status fillRectangle(const Brush& brush, int x, int y, int width, int height) override {
        const auto* object = recorded<RecordedObject>(brush);
        return service_.enter(
            {PaintCall::fillRectangle, object ? object->argb : 0, 0.0f, spanOf(x, y, width, height), 0});
    }
    Status drawRectangle(const Pen& pen, int x, int y, int width, int height) override {
        const auto* object = recorded<RecordedObject>(pen);
        return service_.enter({PaintCall::drawRectangle, object ? object->argb : 0,
                               object ? object->width : 0.0f, spanOf(x, y, width, height), 0});
    }

private:
    RecordingPaintService& service_;
};

Status RecordingPaintService::enter(const PaintRecord& record) {
    {
        const std::lock_guard lock(mutex_);
        // Stored before the script is asked, so a call that is made to fail still shows up in the
        // records. The lock covers just the list and is released before the script runs.
        records_.push_back(record);
    }
    const auto failure = script_.enter(record.call);
    return failure ? static_cast<Status>(*failure) : Ok;
}

std::unique_ptr<Surface> RecordingPaintService::createSurface(int width, int height) {
    // The size is recorded as a rectangle from the origin. A failure's status is not passed on, as
    // the caller only sees null.
    if (enter({PaintCall::createSurface, 0, 0.0f, {0, 0, width, height}, 0}) != Ok) {
        return nullptr;
    }
    return std::make_unique<BlankSurface>(width, height);
}

Status RecordingPaintService::createCanvas(Surface&, std::unique_ptr<Canvas>& canvas) {
    const Status status = enter({PaintCall::createCanvas, 0, 0.0f, {}, 0});
    if (status == Ok) {
        canvas = std::make_unique<Painting>(*this);
    }
    return status;
}

std::unique_ptr<Region> RecordingPaintService::createRectRegion(const RegionRect& rect) {
    if (enter({PaintCall::createRectRegion, 0, 0.0f, rect, 0}) != Ok) {
        return nullptr;
    }
    return std::make_unique<RecordedObject>(live_, 0, 0.0f, rect);
}

Status RecordingPaintService::createPen(std::uint32_t argb, float width, std::unique_ptr<Pen>& pen) {
    const Status status = enter({PaintCall::createPen, argb, width, {}, 0});
    // On failure the caller's pointer keeps what it held and the live count does not change.
    if (status == Ok) {
        pen = std::make_unique<RecordedObject>(live_, argb, width, RegionRect{});
    }
    return status;
}

Status RecordingPaintService::createSolidBrush(std::uint32_t argb, std::unique_ptr<Brush>& brush) {
    const Status status = enter({PaintCall::createSolidBrush, argb, 0.0f, {}, 0});
    if (status == Ok) {
        brush = std::make_unique<RecordedObject>(live_, argb, 0.0f, RegionRect{});
    }
    return status;
}

std::vector<PaintRecord> RecordingPaintService::records() const {
    // Hands out a copy, so the caller can go through it while further calls are being recorded.
    const std::lock_guard lock(mutex_);
    return records_;
}

std::vector<PaintRecord> RecordingPaintService::recordsOf(PaintCall call) const {
    std::vector<PaintRecord> matching;
    // Filters the copy from records(), which takes the lock itself. Holding the mutex here as well
    // would lock it twice.
    for (const PaintRecord& record : records()) {
        if (record.call == call) {
            matching.push_back(record);
        }
    }
    return matching;
}

} // namespace platform::paint::test
