// A fixture that starts SDL video on the headless driver (unless another is chosen) with one hidden
// window, and skips the test when video cannot start.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::test {

class SdlVideoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "SDL video cannot start: " << SDL_GetError();
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow("input", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (!window_) {
            GTEST_SKIP() << "no window: " << SDL_GetError();
        }
        SDL_PumpEvents();
    }
    void TearDown() override {
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
};

} // namespace platform::test
