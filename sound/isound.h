// zolt::sound::ISound: the one interface through which scenes, the adventure engine and game
// objects play sounds, and through which the sound manager reads and sets them up.
#pragma once

namespace zolt::sound {

class ZDirectAudio;

class ISound {
public:
    ISound() = default;
    ISound(const ISound&) = delete;
    ISound& operator=(const ISound&) = delete;
    virtual ~ISound() = default;

    virtual bool read(ZDirectAudio* device, const char16_t* path, int bufferCount) = 0;
    // Narrow paths are UTF-8.
    virtual bool read(ZDirectAudio* device, const char* path, int bufferCount) = 0;
    virtual bool isLoop() = 0;
    virtual bool isPlaying() = 0;
    // The volume percentage, 0 to 100.
    virtual int getVolume() = 0;
    // The stored pan in hundredths of a decibel (the value given to setPan times 100).
    virtual int getPan() = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setVolume(int percentage) = 0;
    // Nominally -100 (left) to 100 (right).
    virtual void setPan(int pan) = 0;
    virtual bool play(bool loop) = 0;
    virtual bool togglePause() = 0;
    virtual bool stop() = 0;
    // Gives back every device object and the file reader.
    virtual void release() = 0;
};

} // namespace zolt::sound
