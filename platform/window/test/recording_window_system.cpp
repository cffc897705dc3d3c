/*
 * Answers the window interface from plain records instead of a real display, and keeps a log of
 * the calls a test can read back. Most overrides append an entry through record() and then either
 * change a TestWindow or pass the call on to WindowSystemBase, whose creation and polling hooks
 * lead back here. The entry is normally written before the handle is checked, so refused calls are
 * logged too. State set by the test (failure flags, screen size, scripted messages) decides what
 * the hooks and queries answer.
 */
#include "platform/window/test/recording_window_system.h"

#include <algorithm>

namespace platform::window::test {

void RecordingWindowSystem::record(std::string operation, Window* window, std::vector<std::int64_t> values,
                                   std::u16string text) {
    calls_.push_back({std::move(operation), window, std::move(values), std::move(text)});
}

// Matches the whole operation name, case included, and returns copies in call order, so the result
// outlives a later clearCalls(). An unknown name gives an empty vector.
std::vector<WindowCall> RecordingWindowSystem::callsOf(std::string_view operation) const {
    std::vector<WindowCall> matching;
    std::ranges::copy_if(calls_, std::back_inserter(matching),
                         [&](const WindowCall& call) { return call.operation == operation; });
    return matching;
}

void RecordingWindowSystem::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// A flag holds until it is set back to false; it is not used up by the first failure.
void RecordingWindowSystem::setFailing(WindowOperation operation, bool failing) {
    switch (operation) {
    case WindowOperation::registerClass:
        failRegisterClass_ = failing;
        break;
    case WindowOperation::createWindow:
        failCreateWindow_ = failing;
        break;
    case WindowOperation::connectDisplay:
        failDisplay_ = failing;
        break;
    }
}

std::optional<std::string> RecordingWindowSystem::displayProblem() {
    if (failDisplay_) {
        return "no display (test)";
    }
    return std::nullopt;
}

// Logged before the base decides, so an attempt that is refused still leaves its entry with the
// class style and name.
bool RecordingWindowSystem::registerClass(const WindowClass& windowClass) {
    record("registerClass", nullptr, {windowClass.style}, windowClass.name);
    return WindowSystemBase::registerClass(windowClass);
}

bool RecordingWindowSystem::unregisterClass(std::u16string_view name) {
    record("unregisterClass", nullptr, {}, std::u16string(name));
    return WindowSystemBase::unregisterClass(name);
}

// Logged after the base call, unlike most operations, because the entry carries the resulting
// handle; a failed creation is logged with that result as well. The caption goes in as the text,
// and the sizes are the requested ones, before any client size of 0 is replaced.
Window* RecordingWindowSystem::createWindow(const WindowCreation& creation) {
    Window* window = WindowSystemBase::createWindow(creation);
    record("createWindow", window,
           {creation.style, creation.x, creation.y, creation.width, creation.height, creation.clientWidth,
            creation.clientHeight},
           creation.caption);
    return window;
}

std::unique_ptr<Window> RecordingWindowSystem::createNativeWindow(const WindowCreation& creation) {
    if (failCreateWindow_) {
        return nullptr;
    }
    auto window = std::make_unique<TestWindow>();
    window->x = creation.x;
    window->y = creation.y;
    window->width = creation.width;
    window->height = creation.height;
    // A client size of 0 or less takes the outer size: width 640 with clientWidth 0 gives a client
    // width of 640. Each side is decided on its own.
    window->clientWidth = creation.clientWidth > 0 ? creation.clientWidth : creation.width;
    window->clientHeight = creation.clientHeight > 0 ? creation.clientHeight : creation.height;
    window->caption = creation.caption;
    return window;
}

bool RecordingWindowSystem::destroyWindow(Window* window) {
    // Must come before the base call, which ends the window. The pointer in the entry then only
    // serves for comparison and must not be dereferenced.
    record("destroyWindow", window);
    return WindowSystemBase::destroyWindow(window);
}

bool RecordingWindowSystem::showWindow(Window* window, int command) {
    record("showWindow", window, {command});
    if (!isWindow(window)) {
        return false;
    }
    // Any command but SW_HIDE counts as showing. The isWindow check above has to come first, since
    // of() gives null for a null handle.
    of(window)->visible = command != SW_HIDE;
    return true;
}

bool RecordingWindowSystem::updateWindow(Window* window) {
    record("updateWindow", window);
    return isWindow(window);
}

bool RecordingWindowSystem::moveWindow(Window* window, int x, int y, int width, int height, bool repaint) {
    record("moveWindow", window, {x, y, width, height, repaint});
    if (!isWindow(window)) {
        return false;
    }
    TestWindow* moved = of(window);
    moved->x = x;
    moved->y = y;
    // Only the outer size follows the move; clientWidth and clientHeight keep their values from
    // creation.
    moved->width = width;
    moved->height = height;
    return true;
}

bool RecordingWindowSystem::setWindowPos(Window* window, int x, int y, int width, int height,
                                         std::uint32_t flags) {
    record("setWindowPos", window, {x, y, width, height, flags});
    if (!isWindow(window)) {
        return false;
    }
    TestWindow* moved = of(window);
    moved->x = x;
    moved->y = y;
    moved->width = width;
    moved->height = height;
    // The flag can only turn visibility on: without SWP_SHOWWINDOW a shown window stays shown and
    // a hidden one stays hidden.
    moved->visible = moved->visible || (flags & SWP_SHOWWINDOW) != 0;
    return true;
}

std::uint32_t RecordingWindowSystem::setStyle(Window* window, std::uint32_t style) {
    record("setStyle", window, {style});
    return WindowSystemBase::setStyle(window, style);
}

bool RecordingWindowSystem::invalidateRect(Window* window, int left, int top, int right, int bottom,
                                           bool erase) {
    record("invalidateRect", window, {left, top, right, bottom, erase});
    // Succeeds without checking the handle, since null is a valid argument that stands for the
    // whole desktop.
    return true;
}

bool RecordingWindowSystem::setCaption(Window* window, std::u16string_view caption) {
    record("setCaption", window, {}, std::u16string(caption));
    if (!isWindow(window)) {
        return false;
    }
    of(window)->caption = caption;
    return true;
}

bool RecordingWindowSystem::setIcon(Window* window, int width, int height,
                                    std::span<const std::uint32_t> argb) {
    record("setIcon", window, {width, height});
    // A 32 by 32 icon needs at least 1024 pixels; extra ones are accepted. Clamping at 0 keeps a
    // negative side from turning into a huge unsigned count, and the cast makes the multiplication
    // run in size_t.
    if (!isWindow(window) ||
        argb.size() < static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0)) {
        return false;
    }
    of(window)->iconWidth = width;
    of(window)->iconHeight = height;
    return true;
}

LRESULT RecordingWindowSystem::sendMessage(Window* window, std::uint32_t message, WPARAM wParam,
                                           LPARAM lParam) {
    // wParam is unsigned and as wide as a pointer, so the braced list needs the explicit cast to
    // the signed 64-bit value type; lParam is signed already.
    record("sendMessage", window, {message, static_cast<std::int64_t>(wParam), lParam});
    return WindowSystemBase::sendMessage(window, message, wParam, lParam);
}

void RecordingWindowSystem::postQuitMessage(int exitCode) {
    record("postQuitMessage", nullptr, {exitCode});
    WindowSystemBase::postQuitMessage(exitCode);
}

int RecordingWindowSystem::showCursor(bool show) {
    // The base runs first because the entry holds both the request and the display count that came
    // of it.
    const int count = WindowSystemBase::showCursor(show);
    record("showCursor", nullptr, {show, count});
    return count;
}

int RecordingWindowSystem::getSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth_;
    case SM_CYSCREEN:
        return screenHeight_;
    default:
        return 0;
    }
}

// Hands out one scripted message per call, oldest first. With an empty script it returns false and
// leaves the caller's message untouched.
bool RecordingWindowSystem::pollNativeMessage(Message& message) {
    if (script_.empty()) {
        return false;
    }
    message = script_.front();
    script_.pop_front();
    return true;
}

} // namespace platform::window::test
