// zolt::awt::BaseComponent: the positioned, coloured, fonted rectangle every screen component of the
// framework derives from, the window included.
#pragma once

#include "graphics/draw/color.h"
#include "graphics/draw/font.h"
#include "graphics/window/mouse_listener.h"

#include <cstdint>

namespace zolt::awt {

class BaseComponent {
public:
    BaseComponent() = default;
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;
    virtual ~BaseComponent() = default;

    dxt::Color getForeground() const { return foreground; }
    dxt::Color getBackground() const { return background; }
    dxt::Font getFont() const { return font; }

    // Position in the parent's coordinates.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // For a frame, the outer window size (frame and caption included).
    std::int32_t width = 0;
    std::int32_t height = 0;
    dxt::Color foreground{255, 255, 255, 255};
    dxt::Color background{0, 0, 0, 255};
    dxt::Font font;
    // Not owned.
    event::MouseListener* mouseListener = nullptr;
    event::MouseWheelListener* mouseWheelListener = nullptr;
};

} // namespace zolt::awt
