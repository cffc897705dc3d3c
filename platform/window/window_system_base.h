// What every window backend shares: the class registry, window records and user data, the queue of
// messages the layer posts itself (WM_QUIT among them), dispatch to the window procedure and the
// default handling, and the cursor display count. Backends add the native windows and events.
#pragma once

#include "platform/window/window.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace platform::window {

class WindowSystemBase : public WindowSystem {
public:
    bool registerClass(const WindowClass& windowClass) override;
    bool unregisterClass(std::u16string_view name) override;
    Window* createWindow(const WindowCreation& creation) override;
    bool destroyWindow(Window* window) override;
    bool isWindow(Window* window) const override;
    void setUserData(Window* window, void* data) override;
    void* userData(Window* window) const override;
    std::uint32_t setStyle(Window* window, std::uint32_t style) override;

    bool peekMessage(Message& message) override;
    void translateMessage(const Message&) override {}
    LRESULT dispatchMessage(const Message& message) override;
    LRESULT sendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) override;
    void postMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) override;
    void postQuitMessage(int exitCode) override;
    LRESULT defWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) override;

    int showCursor(bool show) override;
    bool isInputBlocked(Window* window) const override;

protected:
    // The native part of the operations above; the base has checked the window and its class.
    virtual bool allowClassRegistration(const WindowClass&) { return true; }
    virtual std::unique_ptr<Window> createNativeWindow(const WindowCreation& creation) = 0;
    virtual void destroyNativeWindow(Window&) {}
    virtual void applyStyle(Window&, std::uint32_t) {}
    virtual void applyCursorVisibility(bool) {}
    // The next system event that makes a message, if any; input to a window under a modal box is
    // dropped by the base.
    virtual bool pollNativeMessage(Message& message) = 0;

    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }

private:
    bool isBlockedInput(const Message& message) const;

    std::map<std::u16string, WindowClass, std::less<>> classes_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::deque<Message> posted_;
    int cursorCount_ = 0;
};

} // namespace platform::window
