// A window of the SDL backend: the SDL window behind a framework window, and its drawing-area size.
#pragma once

#include "platform/window/sdl/window_manager.h"
#include "platform/window/window.h"

#include <SDL.h>

#include <functional>
#include <mutex>
#include <set>
#include <utility>

namespace platform::window::sdl {

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, int clientWidth, int clientHeight)
        : window_(window), clientWidth_(clientWidth), clientHeight_(clientHeight) {
        const std::lock_guard lock(liveMutex_);
        live_.insert(this);
    }
    ~SdlWindow() override {
        {
            const std::lock_guard lock(liveMutex_);
            live_.erase(this);
        }
        if (beforeDestroy_) {
            beforeDestroy_();
        }
        SDL_DestroyWindow(window_);
    }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // Full screen covers the desktop at its own resolution; the device scales its back buffer into it.
    // Without a window manager nothing gives the window the desktop's size, though SDL would record
    // it and the picture would be drawn for the screen inside the unchanged window: the window then
    // keeps its size, and the device draws for that. Leaving full screen sets the client size again:
    // without a window manager to restore it, SDL would keep the desktop's size.
    void setFullScreen(bool fullScreen) {
        const bool wasFullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        const bool covers = fullScreen && windowManagerRuns(window_);
        SDL_SetWindowFullscreen(window_, covers ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (wasFullScreen && !fullScreen) {
            SDL_SetWindowSize(window_, clientWidth_, clientHeight_);
        }
    }

    // Called just before the SDL window goes, which takes its renderer with it: the graphics device
    // lets go of the renderer there.
    void setBeforeDestroy(std::function<void()> hook) { beforeDestroy_ = std::move(hook); }
    // True while a device draws into the window (it has asked to hear of the window's end).
    bool hasDevice() const { return static_cast<bool>(beforeDestroy_); }

    // The framework window behind an SDL window, or null.
    static SdlWindow* of(Window* window) { return dynamic_cast<SdlWindow*>(window); }
    // The SDL window a handle names while that window lives, or null; a handle kept past its
    // window's end (by an input device, say) is never read.
    static SDL_Window* sdlWindowOfLive(const Window* window) {
        const std::lock_guard lock(liveMutex_);
        const auto found = live_.find(window);
        return found == live_.end() ? nullptr : static_cast<const SdlWindow*>(*found)->window_;
    }

private:
    SDL_Window* window_;
    int clientWidth_;
    int clientHeight_;
    std::function<void()> beforeDestroy_;

    static inline std::mutex liveMutex_;
    static inline std::set<const Window*, std::less<>> live_;
};

} // namespace platform::window::sdl
