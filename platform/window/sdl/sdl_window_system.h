// The SDL backend of windows and messages: SDL windows created hidden, SDL events turned into the
// framework's messages (close box → WM_CLOSE, mouse buttons, wheel with its delta), the cursor and
// the desktop's size.
#pragma once

#include "platform/window/sdl/sdl_window.h"
#include "platform/window/window_system_base.h"

namespace platform::window::sdl {

class SdlWindowSystem final : public WindowSystemBase {
public:
    ~SdlWindowSystem() override;

    // SDL's own reason when no video driver that shows windows could start.
    std::optional<std::string> displayProblem() override;

    bool showWindow(Window* window, int command) override;
    bool updateWindow(Window* window) override { return isWindow(window); }
    // The position moves; the drawing area keeps the size it was created with.
    bool moveWindow(Window* window, int x, int y, int width, int height, bool repaint) override;
    bool setWindowPos(Window* window, int x, int y, int width, int height, std::uint32_t flags) override;
    bool invalidateRect(Window*, int, int, int, int, bool) override { return true; }
    bool setCaption(Window* window, std::u16string_view caption) override;
    bool setIcon(Window* window, int width, int height, std::span<const std::uint32_t> argb) override;
    int getSystemMetrics(int index) override;

    // Starts SDL's video once; false when there is no video that shows windows. The drivers that show
    // nothing (offscreen, dummy) are used only when SDL_VIDEODRIVER names them.
    static bool startVideo();

protected:
    bool allowClassRegistration(const WindowClass&) override { return startVideo(); }
    std::unique_ptr<Window> createNativeWindow(const WindowCreation& creation) override;
    void applyStyle(Window& window, std::uint32_t style) override;
    void applyCursorVisibility(bool visible) override;
    bool pollNativeMessage(Message& message) override;

private:
    bool messageOf(const SDL_Event& event, Message& message);
    bool videoStarted_ = false;
};

} // namespace platform::window::sdl
