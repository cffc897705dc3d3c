// A sound that plays nothing and records the calls that objects make of it.
#pragma once

#include "sound/isound.h"

#include <string>
#include <vector>

namespace vesk::action::obj::test {

// Tests read the order of calls from the list of names below. Only play and togglePause are
// recorded; loading always succeeds, and the sound reports itself as neither looping nor playing,
// even after play.
class CountingSound : public zolt::sound::ISound {
public:
    bool read(zolt::sound::ZDirectAudio*, const char16_t*, int) override { return true; }
    bool read(zolt::sound::ZDirectAudio*, const char*, int) override { return true; }
    bool isLoop() override { return false; }
    bool isPlaying() override { return false; }
    int getVolume() override { return 100; }
    int getPan() override { return 0; }
    void setLoop(bool) override {}
    void setVolume(int) override {}
    void setPan(int) override {}
    bool play(bool loop) override {
        calls.push_back(loop ? "play loop" : "play");
        return true;
    }
    bool togglePause() override {
        calls.push_back("toggle");
        return true;
    }
    bool stop() override { return true; }
    // Deletes nothing, so the recorded calls can still be read after an object has released its
    // sound.
    void release() override {}

    std::vector<std::string> calls;
};

} // namespace vesk::action::obj::test
