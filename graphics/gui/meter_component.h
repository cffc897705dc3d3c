// zolt::dxt::cmp::MeterComponent: a value kept between 0 and a maximum, the base of the game's gauges,
// which draw it in their own way.
#pragma once

#include <cstdint>

namespace zolt::dxt {
class DirectGraphics;
}

namespace zolt::dxt::cmp {

class MeterComponent {
public:
    // A maximum that is not positive, or a value outside 0..maximum, raises IllegalArgumentException.
    MeterComponent(int value, int maximum);
    MeterComponent(const MeterComponent&) = delete;
    MeterComponent& operator=(const MeterComponent&) = delete;

    // Queued drawing.
    virtual void draw(DirectGraphics* graphics) = 0;
    // Immediate drawing, inside a sprite pass.
    virtual void drawNow(DirectGraphics* graphics) = 0;
    virtual ~MeterComponent() = default;

    // Brings the value back into minimum..maximum.
    void clamp();
    void add(int n);
    void sub(int n);

    int getValue() const { return value; }
    int getMaximum() const { return maximum; }
    int getMinimum() const { return minimum; }

protected:
    std::int32_t value;
    std::int32_t maximum;
    std::int32_t minimum = 0;
};

} // namespace zolt::dxt::cmp
