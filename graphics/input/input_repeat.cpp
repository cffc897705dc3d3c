/*
 * Turns the raw input word into button states with automatic repeat, one state machine per bit.
 * Each frame, update() polls the word once and advances the counters of all bits from it;
 * getState() then derives the answer from those counters. Asking is not free of effects, because a
 * query consumes the release edge.
 */
#include "graphics/input/input_repeat.h"

#include "graphics/input/input_word.h"

#include <algorithm>

namespace zolt::dxt::event {

namespace {

// REPEAT_ONCE counts to this interval and stops there, so that it fires when the count is 1 only.
constexpr int onceInterval = 2;

} // namespace

void KeyState::update(int word) {
    if ((word & bit) == 0) {
        held = false;
        count = 0;
        delayCount = 0;
        repeatCount = 0;
        // Leaves before wasHeld is touched, so that query() can still report the release.
        return;
    }
    if (mode != REPEAT_HOLD) {
        // A full count restarts and is raised again in the same update. With interval 3 and delay
        // 0 it runs 1, 2, 3, 1, 2, 3, so REPEAT_INTERVAL fires on the third and sixth updates.
        if (mode != REPEAT_ONCE && count == interval) {
            count = 0;
        }
        // Counting starts only after the delay has been used up: with delay 2, two updates raise
        // delayCount and the third brings count to 1, which is where REPEAT_ONCE fires.
        if (delayCount == delay) {
            if (interval > 0 && count < interval) {
                ++count;
            }
        } else if (delay > 0 && delayCount < delay) {
            ++delayCount;
        }
        if (repeatCount < max && count == interval) {
            ++repeatCount;
        }
    }
    wasHeld = held;
    held = true;
}

bool KeyState::firesWhileHeld() const {
    switch (mode) {
    case REPEAT_ONCE:
        return count == 1;
    case REPEAT_INTERVAL:
        return count == interval;
    case REPEAT_FIRST_AND_INTERVAL:
        return delayCount == 1 || count == interval;
    case REPEAT_ACCELERATE:
        // With interval 3, delay 0 and max 2, repeatCount reaches 2 on the sixth update, and from
        // there every held update fires.
        return repeatCount == max || delayCount == 1 || count == interval;
    default:
        return true;
    }
}

ButtonState KeyState::query() {
    ButtonState state;
    if (held) {
        state = firesWhileHeld() ? BUTTON_FIRING : BUTTON_IDLE;
    } else if (mode == REPEAT_HOLD) {
        state = BUTTON_RELEASED;
    }
    if (wasHeld && !held) {
        state = BUTTON_RELEASED;
        wasHeld = false;
    }
    return state;
}

InputRepeat::InputRepeat() {
    for (int i = 0; i < INPUT_BIT_COUNT; ++i) {
        keyStates_[1 << i].bit = 1 << i;
    }
}

void InputRepeat::setRepeat(int bit, int mode, int interval, int delay, int max) {
    // Uses find(), because operator[] would add a state for an unknown bit.
    const auto found = keyStates_.find(bit);
    if (found == keyStates_.end()) {
        return;
    }
    KeyState& state = found->second;
    state.mode = mode;
    state.interval = mode == REPEAT_ONCE ? onceInterval : std::max(interval, 0);
    state.delay = std::max(delay, 0);
    state.max = std::max(max, 0);
}

ButtonState InputRepeat::getState(int bit) {
    const auto found = keyStates_.find(bit);
    return found == keyStates_.end() ? ButtonState() : found->second.query();
}

void InputRepeat::update() {
    beginFrame();
    const int word = poll();
    for (auto& [bit, state] : keyStates_) {
        state.update(word);
    }
}

} // namespace zolt::dxt::event
