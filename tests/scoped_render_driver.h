// Names SDL's render driver for as long as it lives (over any the environment names), so that a test
// draws on the path it means; without a name the machine chooses.
#pragma once

#include <SDL.h>

namespace vesk::testing {

class ScopedRenderDriver {
public:
    explicit ScopedRenderDriver(const char* driver) : named_(driver != nullptr) {
        if (named_) {
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
        }
    }
    ~ScopedRenderDriver() {
        if (named_) {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        }
    }
    ScopedRenderDriver(const ScopedRenderDriver&) = delete;
    ScopedRenderDriver& operator=(const ScopedRenderDriver&) = delete;

private:
    bool named_;
};

} // namespace vesk::testing
