/*
 * Creates windows from registered classes, owns them until they are destroyed, and carries
 * messages to their procedures. A class has to be registered before createWindow accepts its name,
 * and it cannot be removed while a window still uses it. peekMessage merges two sources, the
 * posted queue and the backend's native events, and dispatchMessage then calls the procedure
 * stored in the window. The list of owned windows decides which pointers count as live, so a
 * message for a destroyed window is not delivered.
 */
#include "platform/window/window_system_base.h"

#include <algorithm>

namespace platform::window {

bool WindowSystemBase::registerClass(const WindowClass& windowClass) {
    // A second registration under the same name is refused and the first stays in force. The
    // backend's hook is asked last, once the base's own checks have passed.
    if (windowClass.name.empty() || !windowClass.procedure || classes_.contains(windowClass.name) ||
        !allowClassRegistration(windowClass)) {
        return false;
    }
    classes_.emplace(windowClass.name, windowClass);
    return true;
}

bool WindowSystemBase::unregisterClass(std::u16string_view name) {
    const auto found = classes_.find(name);
    if (found == classes_.end()) {
        return false;
    }
    const bool inUse =
        std::ranges::any_of(windows_, [&](const auto& window) { return window->className_ == name; });
    if (inUse) {
        return false;
    }
    classes_.erase(found);
    return true;
}

Window* WindowSystemBase::createWindow(const WindowCreation& creation) {
    const auto found = classes_.find(creation.className);
    if (found == classes_.end()) {
        return nullptr;
    }
    std::unique_ptr<Window> window = createNativeWindow(creation);
    if (!window) {
        return nullptr;
    }
    window->className_ = creation.className;
    window->procedure_ = found->second.procedure;
    window->style_ = creation.style;
    windows_.push_back(std::move(window));
    // The vector holds owning pointers, so this address stays valid when the vector grows, until
    // destroyWindow removes the window.
    return windows_.back().get();
}

bool WindowSystemBase::destroyWindow(Window* window) {
    if (!isWindow(window)) {
        return false;
    }
    // The procedure runs while the window is still listed, so it can still reach its user data
    // through userData.
    window->procedure_(window, WM_DESTROY, 0, 0);
    const auto found =
        std::ranges::find_if(windows_, [&](const auto& owned) { return owned.get() == window; });
    // Taking ownership out first keeps the object alive for destroyNativeWindow, although isWindow
    // no longer finds it.
    std::unique_ptr<Window> gone = std::move(*found);
    windows_.erase(found);
    // Queued messages hold raw pointers, and any left behind would name a freed window. A queued
    // WM_QUIT has a null window and stays.
    std::erase_if(posted_, [&](const Message& message) { return message.window == window; });
    destroyNativeWindow(*gone);
    return true;
}

bool WindowSystemBase::isWindow(Window* window) const {
    return window && std::ranges::any_of(windows_, [&](const auto& owned) { return owned.get() == window; });
}

void WindowSystemBase::setUserData(Window* window, void* data) {
    if (isWindow(window)) {
        window->userData_ = data;
    }
}

void* WindowSystemBase::userData(Window* window) const {
    return isWindow(window) ? window->userData_ : nullptr;
}

std::uint32_t WindowSystemBase::setStyle(Window* window, std::uint32_t style) {
    if (!isWindow(window)) {
        return 0;
    }
    const std::uint32_t previous = window->style_;
    window->style_ = style;
    applyStyle(*window, style);
    return previous;
}

bool WindowSystemBase::peekMessage(Message& message) {
    // Posted messages go first and skip the modal filter, so a posted WM_CLOSE is returned even
    // for a blocked window.
    if (!posted_.empty()) {
        message = posted_.front();
        posted_.pop_front();
        return true;
    }
    while (pollNativeMessage(message)) {
        if (!isBlockedInput(message)) {
            return true;
        }
    }
    return false;
}

// A modal box disables its owner: clicks, the wheel and the close box do not reach the window.
bool WindowSystemBase::isBlockedInput(const Message& message) const {
    switch (message.message) {
    case WM_CLOSE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
        return isInputBlocked(message.window);
    default:
        return false;
    }
}

LRESULT WindowSystemBase::dispatchMessage(const Message& message) {
    if (!isWindow(message.window)) {
        return 0;
    }
    return message.window->procedure_(message.window, message.message, message.wParam, message.lParam);
}

LRESULT WindowSystemBase::sendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    return dispatchMessage({window, message, wParam, lParam});
}

void WindowSystemBase::postMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    posted_.push_back({window, message, wParam, lParam});
}

void WindowSystemBase::postQuitMessage(int exitCode) {
    postMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

LRESULT WindowSystemBase::defWindowProc(Window* window, std::uint32_t message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        destroyWindow(window);
    }
    return 0;
}

int WindowSystemBase::showCursor(bool show) {
    // The cursor shows while the count is 0 or more. From 0, two hides give -2; one show gives -1
    // and changes nothing, and the next gives 0 and makes the cursor visible.
    const bool wasVisible = cursorCount_ >= 0;
    cursorCount_ += show ? 1 : -1;
    if (wasVisible != (cursorCount_ >= 0)) {
        applyCursorVisibility(cursorCount_ >= 0);
    }
    return cursorCount_;
}

bool WindowSystemBase::isInputBlocked(Window* window) const {
    return isWindow(window) && hasModalBox(window);
}

} // namespace platform::window
