// Windows and their messages: window classes with a window procedure, top-level windows created
// hidden, the message queue handed out one message per call, the cursor display count and the
// screen size, with the message and style values the framework names.
#pragma once

#include "platform/backend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::window {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Messages.
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
// One notch of the wheel, as WM_MOUSEWHEEL carries it in the high word of wParam.
inline constexpr int WHEEL_DELTA = 120;

// Class styles.
inline constexpr std::uint32_t CS_VREDRAW = 0x1;
inline constexpr std::uint32_t CS_HREDRAW = 0x2;
inline constexpr std::uint32_t CS_DBLCLKS = 0x8;

// Window styles.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::int32_t CW_USEDEFAULT = static_cast<std::int32_t>(0x80000000);

// Show commands and window-position flags.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x40;

// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;

// The low and high words of a message parameter, and a position packed into lParam.
constexpr std::uint16_t lowWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}
constexpr std::uint16_t highWord(std::uintptr_t value) {
    return static_cast<std::uint16_t>((value >> 16) & 0xFFFF);
}
constexpr LPARAM packPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}
// The wheel message's wParam: the signed delta in the high word.
constexpr WPARAM wheelParameter(int delta) {
    return static_cast<WPARAM>(static_cast<std::uint32_t>(delta & 0xFFFF) << 16);
}

class Window;
using WindowProcedure = LRESULT (*)(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

// A top-level window; the window system owns it and hands out plain pointers as handles.
class Window {
public:
    virtual ~Window() = default;
    std::uint32_t style() const { return style_; }
    const std::u16string& className() const { return className_; }

private:
    friend class WindowSystemBase;
    std::u16string className_;
    WindowProcedure procedure_ = nullptr;
    void* userData_ = nullptr;
    std::uint32_t style_ = 0;
};

// Message boxes owned by a window mark it while they are open (from any thread). The marks are kept by
// the window's address and never reach the window itself, so a box may end after its owner has gone.
void beginModalBox(const Window* owner);
void endModalBox(const Window* owner);
bool hasModalBox(const Window* owner);

struct WindowClass {
    std::uint32_t style = 0;
    WindowProcedure procedure = nullptr;
    std::u16string name;
};

// A new window: its class and caption, style, outer position and size, and the size of its drawing
// area (the client size; 0 takes the outer size, as a popup window has no frame).
struct WindowCreation {
    std::u16string className;
    std::u16string caption;
    std::uint32_t style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

struct Message {
    Window* window = nullptr;
    std::uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Why no window could be shown (there is no display to connect to), or nothing when one can.
    virtual std::optional<std::string> displayProblem() = 0;

    // False when the name is empty, taken, has no procedure, or the system refuses.
    virtual bool registerClass(const WindowClass& windowClass) = 0;
    virtual bool unregisterClass(std::u16string_view name) = 0;
    // The window is created hidden (WS_VISIBLE only records the style); null on failure.
    virtual Window* createWindow(const WindowCreation& creation) = 0;
    // Sends WM_DESTROY to the window's procedure, then the window is gone and its handle invalid.
    virtual bool destroyWindow(Window* window) = 0;
    virtual bool isWindow(Window* window) const = 0;

    virtual void setUserData(Window* window, void* data) = 0;
    virtual void* userData(Window* window) const = 0;

    virtual bool showWindow(Window* window, int command) = 0;
    virtual bool updateWindow(Window* window) = 0;
    virtual bool moveWindow(Window* window, int x, int y, int width, int height, bool repaint) = 0;
    // Keeps the z-order; SWP_SHOWWINDOW shows the window as well.
    virtual bool setWindowPos(Window* window, int x, int y, int width, int height, std::uint32_t flags) = 0;
    // Returns the previous style. WS_POPUP takes the frame away, the captioned styles give it back.
    virtual std::uint32_t setStyle(Window* window, std::uint32_t style) = 0;
    // Asks for a repaint of a rectangle of the window (null: of the whole desktop).
    virtual bool invalidateRect(Window* window, int left, int top, int right, int bottom, bool erase) = 0;
    virtual bool setCaption(Window* window, std::u16string_view caption) = 0;
    // The icon from ARGB pixels, rows top to bottom.
    virtual bool setIcon(Window* window, int width, int height, std::span<const std::uint32_t> argb) = 0;

    // Takes the next message off the queue: messages posted by the layer first, then the system's.
    virtual bool peekMessage(Message& message) = 0;
    virtual void translateMessage(const Message& message) = 0;
    // Calls the procedure of the message's window; a message without a window is dropped.
    virtual LRESULT dispatchMessage(const Message& message) = 0;
    virtual LRESULT sendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void postMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void postQuitMessage(int exitCode) = 0;
    // The default handling: WM_CLOSE destroys the window; everything else answers 0.
    virtual LRESULT defWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) = 0;

    // Moves the cursor display count by one and returns it; the cursor shows while it is 0 or more.
    virtual int showCursor(bool show) = 0;
    virtual int getSystemMetrics(int index) = 0;
    // True while a message box owned by the window is open: its input is then ignored.
    virtual bool isInputBlocked(Window* window) const = 0;
};

} // namespace platform::window

template <> platform::window::WindowSystem& platform::Backend<platform::window::WindowSystem>::real();

namespace platform::window {

inline WindowSystem& windowSystem() {
    return Backend<WindowSystem>::get();
}

} // namespace platform::window
