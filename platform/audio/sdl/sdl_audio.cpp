/*
 * Plays a mixer through SDL: createDevice builds the mixer, opens an audio device whose callback
 * pulls samples from it, and wraps both in a MixerDevice. From then on SDL drives the mixing by
 * calling fill when it needs more sound. SdlOutput shares ownership of the mixer, so the mixer
 * outlives the callbacks.
 */
#include "platform/audio/sdl/sdl_audio.h"

#include "platform/audio/mixer_device.h"

#include <SDL.h>

namespace platform::audio::sdl {
namespace {

// An open SDL audio device whose callback mixes the mixer; closing it waits for a running callback.
class SdlOutput {
public:
    explicit SdlOutput(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    ~SdlOutput() {
        // The device goes before the subsystem it belongs to. Each step runs only if open() got
        // that far, so a half-opened output is undone too.
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
        if (initialised_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    bool open() {
        initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialised_) {
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = MIX_RATE;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = MIX_CHANNELS;
        wanted.samples = SdlAudio::DEVICE_FRAMES;
        wanted.callback = &SdlOutput::fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // With no changes allowed, SDL converts to what the hardware takes, so fill can count on
        // the wanted format and `obtained` goes unread.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            return false;
        }
        // SDL opens a device paused; callbacks begin only here.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void fill(void* userdata, Uint8* stream, int length) {
        auto* output = static_cast<SdlOutput*>(userdata);
        // The length is in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
        const auto frames = static_cast<std::size_t>(length) / (MIX_CHANNELS * sizeof(std::int16_t));
        output->mixer_->mix(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    const std::shared_ptr<Mixer> mixer_;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

HResult SdlAudio::createDevice(std::unique_ptr<SoundDevice>& device) {
    auto mixer = std::make_shared<Mixer>();
    auto output = std::make_shared<SdlOutput>(mixer);
    if (!output->open()) {
        return DSERR_NODRIVER;
    }
    device = std::make_unique<MixerDevice>(std::move(mixer), nullptr, std::move(output));
    return DS_OK;
}

} // namespace platform::audio::sdl

namespace platform {

template <> audio::AudioSystem& Backend<audio::AudioSystem>::real() {
    static audio::sdl::SdlAudio audio;
    return audio;
}

} // namespace platform
