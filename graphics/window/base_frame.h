// zolt::awt::BaseFrame: the program's one top-level window. It registers a window class named after
// the game, creates the window hidden, forwards messages to its subclass, hands one queued message
// per call to the frame loop, and tears the window down once.
#pragma once

#include "graphics/window/z_container.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zolt::awt {

// The window's painting session: started with the frame and shut down once with it.
struct GdiplusSession {
    bool started = false;
};

class BaseFrame : public ZContainer {
public:
    // The window class name and caption.
    static constexpr const char16_t* TITLE = u"Vesk－Halvek－";

    BaseFrame();
    ~BaseFrame() override;

    // The resource names of the large and small icons.
    void setIconName();
    void setSmallIconName();
    // Client 800 × 600, window 806 × 632.
    void setDefaultSize();

    virtual bool canClose() { return true; }
    // Shows the window (centred when windowed) and starts forwarding; false hides it and stops.
    virtual void setVisible(bool visible);
    // Registers the class and creates the window hidden; failures are error boxes, no window.
    virtual void createWindow();
    virtual void exitFullScreen() {}
    virtual void onMessage(std::uint32_t message, platform::window::WPARAM wParam,
                           platform::window::LPARAM lParam) = 0;
    virtual void hook() = 0;

    // Handles at most one queued message; false means the frame loop must end.
    bool pumpMessage();
    // Ends the window; a second call does nothing.
    void dispose();

    static platform::window::LRESULT windowProc(platform::window::Window* window, std::uint32_t message,
                                                platform::window::WPARAM wParam,
                                                platform::window::LPARAM lParam);

    platform::window::Window* getWindow() const { return window; }
    // The address of the window handle, which scenes and devices keep to reach the current window.
    platform::window::WindowHandle* getWindowHandle() { return &window; }
    const char16_t* getIconName() const { return iconName ? iconName->c_str() : nullptr; }
    const char16_t* getSmallIconName() const { return smallIconName ? smallIconName->c_str() : nullptr; }
    bool isRunning() const { return running; }
    bool isForwarding() const { return forwarding; }
    bool isDisposed() const { return disposed; }

    bool fullScreen = false;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;

protected:
    // The window is being destroyed: what lives on it must go first.
    virtual void windowDestroyed() {}
    // Moves the window to the middle of the primary screen with its outer size, without repainting.
    void centreOnScreen();

    bool disposed = false;
    platform::window::Window* window = nullptr;
    bool forwarding = false;
    std::unique_ptr<std::u16string> iconName;
    std::unique_ptr<std::u16string> smallIconName;
    std::unique_ptr<std::u16string> title;
    bool running = false;
    GdiplusSession gdiplus;

private:
    void detachWindow();
};

} // namespace zolt::awt
