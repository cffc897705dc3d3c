// zolt::dxt::event::InputRepeat: the repeat state machine of each of the input word's fourteen bits,
// on which the keyboard and the game controller build.
#pragma once

#include "graphics/input/input_interface.h"

#include <map>

namespace zolt::dxt::event {

// The repeat state of one bit.
struct KeyState {
    bool held = false;
    // Whether the bit was held on the update before the last one that found it held; once the bit
    // is released, the edge to report until a query consumes it.
    bool wasHeld = false;
    int bit = 0;
    RepeatMode mode = REPEAT_HOLD;
    int count = 0;
    int delayCount = 0;
    int repeatCount = 0;
    int delay = 0;
    int interval = 0;
    int max = 0;

    void update(int word);
    ButtonState query();

private:
    bool firesWhileHeld() const;
};

class InputRepeat : public virtual InputInterface {
public:
    // A bit that is not one of the fourteen is ignored. REPEAT_ONCE always stores the interval 2;
    // negative counts are stored as 0. Counters and held flags are kept.
    void setRepeat(int bit, int mode, int interval, int delay, int max) override;
    // BUTTON_IDLE for a bit that is not one of the fourteen.
    ButtonState getState(int bit) override;
    // Starts the device's next frame, then polls and advances the repeat states.
    void update() override;

protected:
    InputRepeat();
    // Tells the device that a new frame of reads starts: what was tapped since the last frame is
    // read as held until the next one. Nothing for a device without such a memory.
    virtual void beginFrame() {}

private:
    std::map<int, KeyState> keyStates_;
};

} // namespace zolt::dxt::event
