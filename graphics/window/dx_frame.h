// zolt::dxt::DXFrame: the window made a graphics window. It owns the Renderer, switches between
// windowed and full-screen mode, shows or hides the cursor with the mode, and turns mouse messages
// into listener calls.
#pragma once

#include "foundation/queue.h"
#include "graphics/window/base_frame.h"
#include "graphics/window/mouse_listener.h"
#include "graphics/window/renderer.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {

struct MouseEventRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The button, or the wheel's direction.
    std::int32_t button = 0;
    // The click count, or the wheel's notches.
    std::int32_t count = 0;
};

using EventQueue = util::Queue<MouseEventRecord>;

class DXFrame : public awt::BaseFrame,
                public virtual awt::event::MouseListener,
                public virtual awt::event::MouseWheelListener {
public:
    explicit DXFrame(bool fullScreen);
    ~DXFrame() override;

    void refresh() override {}
    // Creates the window and the renderer's device; windowed, the window is hidden again until
    // setVisible shows it centred.
    void createWindow() override;
    // Applies the fullScreen flag (the caller flips it first).
    void applyScreenMode();
    void toggleScreenMode();
    void exitFullScreen() override;
    void setClearColor(int r, int g, int b, int a);
    void onMessage(std::uint32_t message, platform::window::WPARAM wParam,
                   platform::window::LPARAM lParam) override;
    void hook() override {}

    void mouseClicked(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseEntered(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseExited(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mousePressed(std::int32_t x, std::int32_t y, std::int32_t button, std::int32_t clickCount) override;
    void mouseReleased(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void mouseWheelMoved(std::int32_t x, std::int32_t y, std::int32_t direction,
                         std::int32_t notches) override;

    Renderer* getRenderer() const { return renderer.get(); }
    EventQueue& getMouseEvents() { return mouseEvents; }
    EventQueue& getWheelEvents() { return wheelEvents; }

protected:
    // The device draws into the window, so it is released before the window goes.
    void windowDestroyed() override { renderer->release(); }

private:
    // Restyles, places and shows the window for the current mode, with the cursor to match.
    void restyleForMode();
    void showCursorForMode();
    void fallBackToWindowed();

    std::unique_ptr<Renderer> renderer;
    EventQueue mouseEvents;
    EventQueue wheelEvents;
};

} // namespace zolt::dxt
