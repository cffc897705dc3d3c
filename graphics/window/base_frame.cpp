/*
 * Creates, shows, pumps and tears down one top-level window, linking the system's window to its
 * frame object through the window's user data. createWindow stores that link, windowProc reads it
 * back for each message, and detachWindow cuts it. The running flag decides whether an empty
 * message queue ends the frame loop, while forwarding decides whether the subclass sees messages.
 * Closing runs through windowProc too: an accepted WM_CLOSE leads to WM_DESTROY, which releases
 * what lives on the window, then detaches it and posts the quit message.
 */
#include "graphics/window/base_frame.h"

#include "foundation/zmessage_box.h"
#include "graphics/window/pair_text.h"
#include "graphics/window/window_icons.h"

namespace zolt::awt {

using namespace platform::window;

namespace {

constexpr std::uint32_t WINDOWED_STYLE = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr std::uint32_t FULL_SCREEN_STYLE = WS_POPUP | WS_VISIBLE;

// Halves rounded down, also for a window larger than the screen.
int centredOrigin(int screen, int size) {
    const int difference = screen - size;
    // Plain division would round towards zero, so the negative case is halved by magnitude and
    // rounded up: 600 - 633 = -33 gives -((33 + 1) / 2) = -17.
    return difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
}

} // namespace

BaseFrame::BaseFrame() : title(std::make_unique<std::u16string>(TITLE)) {
    gdiplus.started = true;
}

BaseFrame::~BaseFrame() {
    // The subclass is gone: its onMessage and canClose must not be reached from here on.
    forwarding = false;
    // Sends WM_CLOSE synchronously, so windowProc still runs on this half-destroyed object.
    dispose();
    detachWindow();
    gdiplus.started = false;
}

void BaseFrame::setIconName() {
    iconName = std::make_unique<std::u16string>(u"ICON");
}

void BaseFrame::setSmallIconName() {
    smallIconName = std::make_unique<std::u16string>(u"SMALL_ICON");
}

void BaseFrame::setDefaultSize() {
    clientWidth = 800;
    clientHeight = 600;
    width = 806;
    height = 632;
}

void BaseFrame::createWindow() {
    WindowSystem& system = windowSystem();
    const std::u16string name = title ? *title : std::u16string(TITLE);
    if (!system.registerClass({CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, &BaseFrame::windowProc, name})) {
        util::ZMessageBox::error(u"BaseFrame.createWindow()", u"RegisterClass()に失敗しました。");
        return;
    }
    // A windowed frame starts wholly off screen, at x = -906 for a width of 806, until
    // centreOnScreen moves it.
    WindowCreation creation{name,  name,   WINDOWED_STYLE, -width - 100, -height - 100,
                            width, height, clientWidth,    clientHeight};
    if (fullScreen) {
        creation.style = FULL_SCREEN_STYLE;
        creation.x = creation.y = CW_USEDEFAULT;
    }
    window = system.createWindow(creation);
    if (!window) {
        util::ZMessageBox::error(u"BaseFrame.createWindow()", u"CreateWindowに失敗しました。");
        return;
    }
    // Messages sent while the window is being created find no frame here and get default handling.
    system.setUserData(window, this);
    util::ZMessageBox::setOwner(window);
    setWindowIcon(window, getIconName(), getSmallIconName());
    system.showWindow(window, SW_HIDE);
}

void BaseFrame::setVisible(bool visible) {
    WindowSystem& system = windowSystem();
    if (!visible) {
        system.showWindow(window, SW_HIDE);
        system.updateWindow(window);
        running = false;
        forwarding = false;
        return;
    }
    if (width == 0 || height == 0) {
        util::ZMessageBox::error(pairText(u"ウィンドウのサイズが適切でありません。(", width, height).c_str());
        return;
    }
    if (!fullScreen) {
        // Centred before it is shown, so the window never appears at its off-screen starting
        // place.
        centreOnScreen();
    }
    system.showWindow(window, SW_SHOW);
    running = true;
    forwarding = true;
}

void BaseFrame::centreOnScreen() {
    WindowSystem& system = windowSystem();
    system.moveWindow(window, centredOrigin(system.getSystemMetrics(SM_CXSCREEN), width),
                      centredOrigin(system.getSystemMetrics(SM_CYSCREEN), height), width, height, false);
}

bool BaseFrame::pumpMessage() {
    WindowSystem& system = windowSystem();
    Message message;
    if (!system.peekMessage(message)) {
        // After setVisible(false) the loop ends only once the queue is empty, since a handled
        // message still answers true.
        return running;
    }
    if (message.message == WM_QUIT) {
        return false;
    }
    system.translateMessage(message);
    system.dispatchMessage(message);
    return true;
}

void BaseFrame::dispose() {
    if (disposed) {
        return;
    }
    gdiplus.started = false;
    WindowSystem& system = windowSystem();
    if (window) {
        // Must come before the class is unregistered, which fails while a window of that class
        // exists.
        system.sendMessage(window, WM_CLOSE, 0, 0);
    }
    if (title) {
        system.unregisterClass(*title);
    }
    iconName.reset();
    smallIconName.reset();
    title.reset();
    disposed = true;
}

// A window that outlives its frame (its close was refused) no longer leads back to it.
void BaseFrame::detachWindow() {
    WindowSystem& system = windowSystem();
    if (system.isWindow(window) && system.userData(window) == this) {
        system.setUserData(window, nullptr);
    }
    util::ZMessageBox::forgetOwner(window);
    window = nullptr;
}

LRESULT BaseFrame::windowProc(Window* handle, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    WindowSystem& system = windowSystem();
    auto* frame = static_cast<BaseFrame*>(system.userData(handle));
    if (frame && frame->forwarding) {
        // The subclass sees WM_CLOSE and WM_DESTROY before they are acted on here; it must not
        // delete the frame, which is used again below.
        frame->onMessage(message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        if (frame) {
            frame->windowDestroyed();
            frame->detachWindow();
        }
        system.postQuitMessage(0);
        return 0;
    case WM_CLOSE:
        if (frame && !frame->canClose()) {
            return 0;
        }
        // The default handling destroys the window, which brings WM_DESTROY back into this
        // procedure.
        break;
    default:
        break;
    }
    return system.defWindowProc(handle, message, wParam, lParam);
}

} // namespace zolt::awt
