// Test backend for windows and messages: windows are records, every call is logged, system events
// come from a script, the screen size is set by the test, and class registration or window creation
// fails on request.
#pragma once

#include "platform/window/window_system_base.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::window::test {

// The state a test can inspect in place of a native window. It starts hidden, and
// createNativeWindow fills in position, sizes and caption; the icon size stays 0 until setIcon
// succeeds.
class TestWindow final : public Window {
public:
    bool visible = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    std::u16string caption;
    int iconWidth = 0;
    int iconHeight = 0;
};

// One logged call. The values follow the order of the call's arguments without the window, with
// flags as 0 or 1: moving to 10, 20 at 640 by 480 with repaint gives {10, 20, 640, 480, 1}.
// Unsigned styles widen without a sign, so WS_POPUP alone reads 2147483648. Calls that concern no
// window carry null, and strings go in text.
struct WindowCall {
    std::string operation;
    Window* window = nullptr;
    std::vector<std::int64_t> values;
    std::u16string text;
};

enum class WindowOperation { registerClass, createWindow, connectDisplay };

class RecordingWindowSystem final : public WindowSystemBase {
public:
    // A display is there unless connectDisplay is failing.
    std::optional<std::string> displayProblem() override;
    bool registerClass(const WindowClass& windowClass) override;
    bool unregisterClass(std::u16string_view name) override;
    Window* createWindow(const WindowCreation& creation) override;
    bool destroyWindow(Window* window) override;
    bool showWindow(Window* window, int command) override;
    bool updateWindow(Window* window) override;
    bool moveWindow(Window* window, int x, int y, int width, int height, bool repaint) override;
    bool setWindowPos(Window* window, int x, int y, int width, int height, std::uint32_t flags) override;
    std::uint32_t setStyle(Window* window, std::uint32_t style) override;
    bool invalidateRect(Window* window, int left, int top, int right, int bottom, bool erase) override;
    bool setCaption(Window* window, std::u16string_view caption) override;
    bool setIcon(Window* window, int width, int height, std::span<const std::uint32_t> argb) override;
    LRESULT sendMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) override;
    void postQuitMessage(int exitCode) override;
    int showCursor(bool show) override;
    int getSystemMetrics(int index) override;

    // Scripted system events, handed out by peekMessage after the layer's own posted messages.
    void queueSystemMessage(const Message& message) { script_.push_back(message); }
    void setScreenSize(int width, int height);
    void setFailing(WindowOperation operation, bool failing);

    // Refers to the live log, so the next logged call or clearCalls() can invalidate references to
    // its entries; callsOf() returns copies instead.
    const std::vector<WindowCall>& calls() const { return calls_; }
    std::vector<WindowCall> callsOf(std::string_view operation) const;
    // Empties the log alone; windows, scripted messages, failure flags and screen size stay as
    // they are.
    void clearCalls() { calls_.clear(); }
    bool cursorVisible() const { return cursorVisible_; }
    // Null when the handle is null or names another kind of window. The handle must still be
    // alive, because the cast reads the object.
    static TestWindow* of(Window* window) { return dynamic_cast<TestWindow*>(window); }

protected:
    bool allowClassRegistration(const WindowClass&) override { return !failRegisterClass_; }
    std::unique_ptr<Window> createNativeWindow(const WindowCreation& creation) override;
    // Keeps the last visibility applied, which cursorVisible() reports; the display count itself
    // is not stored here.
    void applyCursorVisibility(bool visible) override { cursorVisible_ = visible; }
    bool pollNativeMessage(Message& message) override;

private:
    void record(std::string operation, Window* window, std::vector<std::int64_t> values = {},
                std::u16string text = {});

    std::vector<WindowCall> calls_;
    // Waiting system messages, added at the back and taken from the front.
    std::deque<Message> script_;
    // Reported for SM_CXSCREEN and SM_CYSCREEN until setScreenSize() replaces them.
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    bool failRegisterClass_ = false;
    bool failCreateWindow_ = false;
    bool failDisplay_ = false;
    bool cursorVisible_ = true;
};

} // namespace platform::window::test
