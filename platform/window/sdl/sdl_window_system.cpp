#include "platform/window/sdl/sdl_window_system.h"

#include "platform/unicode.h"
#include "platform/window/sdl/display_loss.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::window::sdl {

namespace {

// isWindow is asked first because the dynamic_cast in SdlWindow::of needs a live object behind the
// pointer.
SdlWindow* sdlOf(WindowSystemBase& system, Window* window) {
    return system.isWindow(window) ? SdlWindow::of(window) : nullptr;
}

// SDL's drivers that show nothing: SDL falls back on them when no display can be reached, and the game
// would run on unseen.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Without a driver named in SDL_VIDEODRIVER, SDL may try every driver that shows windows, in its own
// order.
void keepToDriversThatShowWindows() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (!showsNothing(driver)) {
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
        }
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

std::string& videoFailure() {
    static std::string failure;
    return failure;
}

int positionOf(int coordinate) {
    return coordinate == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : coordinate;
}

} // namespace

SdlWindowSystem::~SdlWindowSystem() = default;

bool SdlWindowSystem::startVideo() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        // The close box asks the program; SDL must not end it on its own.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The program handles the signals that ask it to end itself, as a normal exit; SDL must not
        // turn them into a close request that the prompt could refuse.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        keepToDriversThatShowWindows();
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started) {
            videoFailure() = SDL_GetError();
        }
        if (started && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
            endProcessOnDisplayLoss();
        }
    });
    return started;
}

std::optional<std::string> SdlWindowSystem::displayProblem() {
    if (startVideo()) {
        return std::nullopt;
    }
    return videoFailure();
}

std::unique_ptr<Window> SdlWindowSystem::createNativeWindow(const WindowCreation& creation) {
    if (!startVideo()) {
        return nullptr;
    }
    const bool popup = (creation.style & WS_POPUP) != 0;
    // The client size wins when given, otherwise the outer size stands in: a clientWidth of 0 with
    // a width of 640 makes a drawing area 640 wide.
    const int clientWidth = creation.clientWidth > 0 ? creation.clientWidth : creation.width;
    const int clientHeight = creation.clientHeight > 0 ? creation.clientHeight : creation.height;
    if (clientWidth <= 0 || clientHeight <= 0) {
        return nullptr;
    }
    // Created hidden, so nothing appears until showWindow, after any switch to full screen below.
    SDL_Window* window =
        SDL_CreateWindow(toUtf8(creation.caption).c_str(), positionOf(creation.x), positionOf(creation.y),
                         clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (!window) {
        return nullptr;
    }
    auto created = std::make_unique<SdlWindow>(window, clientWidth, clientHeight);
    // Full screen once the window exists, where it can tell whether a window manager will give it the
    // screen's size.
    if (popup) {
        created->setFullScreen(true);
    }
    return created;
}

void SdlWindowSystem::applyStyle(Window& window, std::uint32_t style) {
    if (SdlWindow* sdl = SdlWindow::of(&window)) {
        sdl->setFullScreen((style & WS_POPUP) != 0);
    }
}

bool SdlWindowSystem::showWindow(Window* window, int command) {
    SdlWindow* sdl = sdlOf(*this, window);
    if (!sdl) {
        return false;
    }
    if (command == SW_HIDE) {
        SDL_HideWindow(sdl->sdlWindow());
    } else {
        SDL_ShowWindow(sdl->sdlWindow());
    }
    return true;
}

bool SdlWindowSystem::moveWindow(Window* window, int x, int y, int, int, bool) {
    SdlWindow* sdl = sdlOf(*this, window);
    if (!sdl) {
        return false;
    }
    SDL_SetWindowPosition(sdl->sdlWindow(), x, y);
    return true;
}

bool SdlWindowSystem::setWindowPos(Window* window, int x, int y, int width, int height, std::uint32_t flags) {
    // Moving comes before showing, so a hidden window appears at its new place; it also checks the
    // window pointer for both steps.
    if (!moveWindow(window, x, y, width, height, true)) {
        return false;
    }
    if (flags & SWP_SHOWWINDOW) {
        showWindow(window, SW_SHOW);
    }
    return true;
}

bool SdlWindowSystem::setCaption(Window* window, std::u16string_view caption) {
    SdlWindow* sdl = sdlOf(*this, window);
    if (!sdl) {
        return false;
    }
    SDL_SetWindowTitle(sdl->sdlWindow(), toUtf8(caption).c_str());
    return true;
}

bool SdlWindowSystem::setIcon(Window* window, int width, int height, std::span<const std::uint32_t> argb) {
    SdlWindow* sdl = sdlOf(*this, window);
    // The signs are checked before the size, because a negative width would turn into a huge
    // std::size_t. A 32 by 32 icon needs at least 1024 pixels.
    if (!sdl || width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height) {
        return false;
    }
    // The surface borrows the caller's pixels without copying them, with rows of width * 4 bytes.
    // SDL takes a non-const pointer, hence the cast. SDL_SetWindowIcon keeps its own copy, so the
    // surface can be freed straight after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width,
                                                           height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        return false;
    }
    SDL_SetWindowIcon(sdl->sdlWindow(), icon);
    SDL_FreeSurface(icon);
    return true;
}

int SdlWindowSystem::getSystemMetrics(int index) {
    SDL_DisplayMode mode;
    // Display 0 is the one measured; a failure reports 0 for every index.
    if (!startVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return 0;
    }
    switch (index) {
    case SM_CXSCREEN:
        return mode.w;
    case SM_CYSCREEN:
        return mode.h;
    default:
        return 0;
    }
}

void SdlWindowSystem::applyCursorVisibility(bool visible) {
    if (startVideo()) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool SdlWindowSystem::pollNativeMessage(Message& message) {
    if (!startVideo()) {
        return false;
    }
    SDL_Event event;
    // Events that make no message are dropped here and the loop goes on, so one unhandled event
    // does not hide a later message; false means that the queue is empty.
    while (SDL_PollEvent(&event)) {
        if (messageOf(event, message)) {
            return true;
        }
    }
    return false;
}

// The SDL events the framework has messages for; the rest (keys among them, which the input area
// reads as keyboard state) make none.
bool SdlWindowSystem::messageOf(const SDL_Event& event, Message& message) {
    switch (event.type) {
    case SDL_QUIT:
        // The system asks the program to end (a signal, a session ending): the main window is asked
        // to close, as by its close box.
        if (windows().empty()) {
            return false;
        }
        message = {windows().front().get(), WM_CLOSE, 0, 0};
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        // The window stays null until the lookup at the end fills it in; the mouse cases do the
        // same.
        message = {nullptr, WM_CLOSE, 0, 0};
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
            return false;
        }
        message = {nullptr, event.button.button == SDL_BUTTON_LEFT ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0,
                   packPoint(event.button.x, event.button.y)};
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its steps with the opposite sign, so they are negated: -1
        // flipped counts as 1 notch, or one WHEEL_DELTA.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        int x = 0;
        int y = 0;
        // The position is taken from SDL's current mouse state rather than from the wheel event.
        SDL_GetMouseState(&x, &y);
        message = {nullptr, WM_MOUSEWHEEL, wheelParameter(notches * WHEEL_DELTA), packPoint(x, y)};
        break;
    }
    default:
        return false;
    }
    // Each event type keeps its window id in its own union member, so the type must choose which
    // to read. Only window, wheel and button events get this far.
    const std::uint32_t windowId = event.type == SDL_WINDOWEVENT  ? event.window.windowID
                                   : event.type == SDL_MOUSEWHEEL ? event.wheel.windowID
                                                                  : event.button.windowID;
    SDL_Window* source = SDL_GetWindowFromID(windowId);
    // An event whose window has gone matches nothing and is dropped. By then message has been
    // overwritten, so callers must ignore it when the result is false.
    for (const auto& window : windows()) {
        if (SdlWindow::of(window.get())->sdlWindow() == source) {
            message.window = window.get();
            return true;
        }
    }
    return false;
}

} // namespace platform::window::sdl

namespace platform {

template <> window::WindowSystem& Backend<window::WindowSystem>::real() {
    static window::sdl::SdlWindowSystem system;
    return system;
}

} // namespace platform
