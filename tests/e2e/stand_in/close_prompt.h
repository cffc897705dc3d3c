// The stand-in's close prompt: a yes/no box asked on a thread of its own, so that the frame loop goes
// on while it is open, as the game's close confirmation does.
#pragma once

#include "platform/window/window.h"

#include <atomic>
#include <thread>

namespace e2e::standin {

class ClosePrompt {
public:
    ClosePrompt() = default;
    ~ClosePrompt();
    ClosePrompt(const ClosePrompt&) = delete;
    ClosePrompt& operator=(const ClosePrompt&) = delete;

    // Opens the prompt unless it is open already.
    void request(platform::window::Window* owner);
    bool showing() const { return showing_; }
    // True once the prompt was answered yes.
    bool accepted() const { return accepted_; }

private:
    void ask(platform::window::Window* owner);

    std::atomic<bool> showing_{false};
    std::atomic<bool> accepted_{false};
    std::thread thread_;
};

} // namespace e2e::standin
