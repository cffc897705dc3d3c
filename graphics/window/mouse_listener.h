// The mouse listener interfaces a component hands its mouse and wheel notifications to.
#pragma once

#include <cstdint>

namespace zolt::awt::event {

class MouseListener {
public:
    virtual ~MouseListener() = default;
    virtual void mouseClicked(std::int32_t x, std::int32_t y, std::int32_t button,
                              std::int32_t clickCount) = 0;
    virtual void mouseEntered(std::int32_t x, std::int32_t y, std::int32_t button,
                              std::int32_t clickCount) = 0;
    virtual void mouseExited(std::int32_t x, std::int32_t y, std::int32_t button,
                             std::int32_t clickCount) = 0;
    // The one notification the window sends: a button went down.
    virtual void mousePressed(std::int32_t x, std::int32_t y, std::int32_t button,
                              std::int32_t clickCount) = 0;
    virtual void mouseReleased(std::int32_t x, std::int32_t y, std::int32_t button,
                               std::int32_t clickCount) = 0;
};

class MouseWheelListener {
public:
    // Directions of a wheel turn.
    static constexpr std::int32_t WHEEL_AWAY = 0x1000;
    static constexpr std::int32_t WHEEL_TOWARD = 0x2000;

    virtual ~MouseWheelListener() = default;
    virtual void mouseWheelMoved(std::int32_t x, std::int32_t y, std::int32_t direction,
                                 std::int32_t notches) = 0;
};

} // namespace zolt::awt::event
