/*
 * Keeps a window and its Renderer in the same screen mode and passes mouse input on. createWindow
 * builds the window first, since the renderer is initialised on its handle. Mode changes set the
 * fullScreen flag, let applyScreenMode reset the renderer, and then restyle the window to the mode
 * the renderer reports. When the renderer itself falls back, its callback does only the restyling.
 * Mouse messages go from onMessage to the installed listeners; the frame's own listener methods
 * show and queue them.
 */
#include "graphics/window/dx_frame.h"

#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "graphics/window/pair_text.h"

namespace zolt::dxt {

using namespace platform::window;

namespace {

constexpr std::uint32_t WINDOWED_STYLE = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr std::uint32_t FULL_SCREEN_STYLE = WS_POPUP | WS_VISIBLE;

// The signed wheel delta in the high word of wParam.
int wheelDelta(WPARAM wParam) {
    // The cast to 16 bits restores the sign: a high word of 0xFF88 becomes -120.
    return static_cast<std::int16_t>(highWord(wParam));
}

} // namespace

DXFrame::DXFrame(bool fullScreenMode) : renderer(std::make_unique<Renderer>()) {
    fullScreen = fullScreenMode;
    renderer->setWindowedFallback([this] { fallBackToWindowed(); });
}

DXFrame::~DXFrame() {
    // The renderer must go while the window still exists. The base destructor closes the window,
    // and by then this class's windowDestroyed is no longer called.
    renderer.reset();
}

void DXFrame::createWindow() {
    BaseFrame::createWindow();
    WindowSystem& system = windowSystem();
    if (!fullScreen) {
        // Moves the window just outside the top left corner, since the next call shows it: 806 ×
        // 632 goes to (-806, -632).
        system.moveWindow(window, -width, -height, width, height, false);
    }
    system.showWindow(window, SW_SHOWDEFAULT);
    system.updateWindow(window);
    // Frees a device left from an earlier call before a new one is made for this window.
    renderer->release();
    if (!renderer->initialize(&window, fullScreen, clientWidth, clientHeight)) {
        util::ZMessageBox::error(u"DXFrame.setVisible()", u"Rendererの初期化に失敗しました。");
    }
    if (!fullScreen) {
        system.setStyle(window, WINDOWED_STYLE);
        // Comes after setStyle because that style contains WS_VISIBLE.
        system.showWindow(window, SW_HIDE);
    }
    showCursorForMode();
}

void DXFrame::applyScreenMode() {
    // With no current scene the device is not reset, and the frame settles on windowed mode even
    // if full screen was asked for.
    if (!renderer->getCurrentScene()) {
        fullScreen = false;
    } else {
        renderer->reset(&window, fullScreen);
        // Takes over the mode the renderer ended in, so the window style follows the device and
        // not the request.
        fullScreen = renderer->isFullScreen();
    }
    restyleForMode();
}

void DXFrame::restyleForMode() {
    WindowSystem& system = windowSystem();
    if (fullScreen) {
        system.setStyle(window, FULL_SCREEN_STYLE);
        system.setWindowPos(window, 0, 0, clientWidth, clientHeight, SWP_SHOWWINDOW);
    } else {
        system.setStyle(window, WINDOWED_STYLE);
        centreOnScreen();
    }
    system.showWindow(window, SW_SHOW);
    system.invalidateRect(nullptr, 0, 0, width, height, false);
    showCursorForMode();
}

void DXFrame::showCursorForMode() {
    windowSystem().showCursor(!fullScreen);
}

// The renderer put a full-screen device back into windowed mode after a failed present.
void DXFrame::fallBackToWindowed() {
    // No reset here: the device is already windowed, and only the flag and the window have to
    // catch up.
    fullScreen = false;
    restyleForMode();
}

void DXFrame::toggleScreenMode() {
    // Flipped first, because applyScreenMode reads the flag as the wanted mode.
    fullScreen = !fullScreen;
    applyScreenMode();
    windowSystem().showCursor(false);
}

void DXFrame::exitFullScreen() {
    if (!fullScreen) {
        return;
    }
    fullScreen = false;
    applyScreenMode();
    windowSystem().showCursor(false);
}

void DXFrame::setClearColor(int r, int g, int b, int a) {
    renderer->setClearColor(Color(r, g, b, a));
}

void DXFrame::onMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (!mouseListener && !mouseWheelListener) {
        return;
    }
    const auto position = static_cast<WPARAM>(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (mouseListener) {
            // Button 1 is the left and 2 the right; the click count passed is always 1.
            mouseListener->mousePressed(lowWord(position), highWord(position),
                                        message == WM_LBUTTONDOWN ? 1 : 2, 1);
        }
        break;
    case WM_MOUSEWHEEL:
        if (mouseWheelListener) {
            const int delta = wheelDelta(wParam);
            const int direction =
                delta >= 0 ? MouseWheelListener::WHEEL_AWAY : MouseWheelListener::WHEEL_TOWARD;
            // A delta of -120 gives 120 / 128 + 1 = 1 notch and -240 gives 2, both WHEEL_TOWARD.
            // The sign survives only in the direction, and the position is passed as (0, 0).
            mouseWheelListener->mouseWheelMoved(0, 0, direction, (delta < 0 ? -delta : delta) / 128 + 1);
        }
        break;
    default:
        break;
    }
}

void DXFrame::mousePressed(std::int32_t x, std::int32_t y, std::int32_t button, std::int32_t clickCount) {
    util::ZMessageBox::info(awt::pairText(u"(X, Y) = (", x, y).c_str());
    mouseEvents.push({x, y, button, clickCount});
}

void DXFrame::mouseWheelMoved(std::int32_t x, std::int32_t y, std::int32_t direction, std::int32_t notches) {
    ZString text(u"回転数 = ");
    text += notches;
    util::ZMessageBox::info(text.c_str());
    wheelEvents.push({x, y, direction, notches});
}

} // namespace zolt::dxt
