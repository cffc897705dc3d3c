/*
 * Mixes playing voices and connected streams into clamped 16-bit stereo through a shared float
 * accumulator. The mix entry point cuts a request into blocks; for each, the voices add their
 * resampled and panned frames first, then the streams render, and only then are the sums converted
 * to samples. Playback positions are 32.32 fixed-point frame counts, so the high half picks a
 * frame and the low half blends it with the next. Position events are set once a voice's share of
 * the block is done, stop events whenever a playing voice stops.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

// One whole frame in 32.32 fixed point; a position of 1.5 frames is ONE_FRAME + ONE_FRAME / 2.
constexpr std::uint64_t ONE_FRAME = std::uint64_t{1} << 32;

template <int Bits> float sampleAt(const std::uint8_t* data, std::size_t index) {
    if constexpr (Bits == 8) {
        // Unsigned 8-bit samples are centred on 128 and scaled to the 16-bit range: 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        return static_cast<float>((static_cast<int>(data[index]) - 128) * 256);
    } else {
        // The low byte comes first, and the last cast restores the sign: bytes 0x00, 0x80 give
        // -32768.
        const auto low = static_cast<std::uint16_t>(data[2 * index]);
        const auto high = static_cast<std::uint16_t>(data[2 * index + 1]);
        return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))));
    }
}

struct Frame {
    float left;
    float right;
};

template <int Bits, int Channels> Frame frameAt(const std::uint8_t* data, std::uint64_t frame) {
    const auto first = static_cast<std::size_t>(frame) * Channels;
    const float left = sampleAt<Bits>(data, first);
    return {left, Channels == 2 ? sampleAt<Bits>(data, first + 1) : left};
}

// Sets the events of the positions in the `bytes` bytes played from `start` on, in a ring of `size`.
void notifyPassed(const Voice& voice, std::uint64_t start, std::uint64_t bytes, std::uint64_t size) {
    for (const PositionNotify& notify : voice.notifications) {
        if (notify.offset == DSBPN_OFFSETSTOP) {
            continue;
        }
        // Forward distance around the ring; adding size keeps the unsigned subtraction from
        // wrapping. With size 4096, start 4000 and offset 100 it is 196, so the event is set once
        // more than 196 bytes were played.
        const std::uint64_t distance = (notify.offset + size - start % size) % size;
        if (distance < bytes) {
            notify.event->set();
        }
    }
}

// Adds `frames` frames of the voice to the accumulator and moves its cursor on; a one-shot voice
// that reaches its end stops there and returns to position 0.
template <int Bits, int Channels> void mixVoice(Voice& voice, float* accumulator, std::size_t frames) {
    SampleMemory& memory = *voice.memory;
    const std::uint64_t total = memory.frames();
    // An empty buffer has no frame to read, and a looping one would take the position modulo zero
    // below.
    if (total == 0) {
        Mixer::stopVoice(voice);
        return;
    }
    const std::uint8_t* data = memory.bytes.data();
    const std::uint64_t end = total * ONE_FRAME;
    // Source frames per output frame: 22050 Hz gives half a frame, 44100 Hz exactly ONE_FRAME.
    const std::uint64_t step = (std::uint64_t{voice.frequency} << 32) / MIX_RATE;
    const std::uint64_t startFrame = voice.position >> 32;
    std::uint64_t crossed = 0;
    bool ended = false;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint64_t index = voice.position >> 32;
        Frame frame = frameAt<Bits, Channels>(data, index);
        const std::uint32_t fraction = static_cast<std::uint32_t>(voice.position);
        if (fraction != 0) {
            // Past the last frame a loop blends into frame 0, while a one-shot voice repeats its
            // last frame.
            const std::uint64_t nextIndex = index + 1 < total ? index + 1 : (voice.looping ? 0 : index);
            const Frame next = frameAt<Bits, Channels>(data, nextIndex);
            const float weight = static_cast<float>(fraction) / static_cast<float>(ONE_FRAME);
            frame.left += (next.left - frame.left) * weight;
            frame.right += (next.right - frame.right) * weight;
        }
        accumulator[2 * i] += frame.left * voice.leftGain;
        accumulator[2 * i + 1] += frame.right * voice.rightGain;
        const std::uint64_t before = voice.position >> 32;
        voice.position += step;
        crossed += (voice.position >> 32) - before;
        if (voice.position >= end) {
            if (!voice.looping) {
                ended = true;
                break;
            }
            // The remainder keeps the fraction across the loop point and copes with a step longer
            // than the whole buffer.
            voice.position %= end;
        }
    }
    const std::uint64_t align = memory.format.blockAlign;
    const std::uint64_t ring = total * align;
    // Uses the frame saved before the loop, since the position may have wrapped. Capping at one
    // ring covers every offset when the voice went round more than once.
    notifyPassed(voice, startFrame * align, crossed >= total ? ring : crossed * align, ring);
    if (ended) {
        voice.position = 0;
        Mixer::stopVoice(voice);
    }
}

void mixAnyVoice(Voice& voice, float* accumulator, std::size_t frames) {
    const WaveFormat& format = voice.memory->format;
    if (format.bitsPerSample == 8) {
        format.channels == 1 ? mixVoice<8, 1>(voice, accumulator, frames)
                             : mixVoice<8, 2>(voice, accumulator, frames);
    } else {
        format.channels == 1 ? mixVoice<16, 1>(voice, accumulator, frames)
                             : mixVoice<16, 2>(voice, accumulator, frames);
    }
}

std::int16_t toSample(float value) {
    // Sums may exceed the 16-bit range until here; 40000 is clipped to 32767 instead of wrapping.
    const long rounded = std::lrint(value);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768L, 32767L));
}

} // namespace

SampleMemory::SampleMemory(const WaveFormat& format, std::uint32_t bytes) : format(format), bytes(bytes) {
    std::fill(this->bytes.begin(), this->bytes.end(), silence());
}

std::uint32_t statusOf(const Voice& voice) {
    return (voice.playing ? DSBSTATUS_PLAYING : 0) | (voice.looping ? DSBSTATUS_LOOPING : 0) |
           (voice.memory->lost ? DSBSTATUS_BUFFERLOST : 0);
}

std::uint32_t cursorBytesOf(const Voice& voice) {
    // Drops the fraction, so the cursor lies on a frame boundary: 10.5 frames of 4 bytes give 40.
    return static_cast<std::uint32_t>(voice.position >> 32) * voice.memory->format.blockAlign;
}

float attenuationGain(std::int32_t hundredths) {
    // Takes attenuation as a positive number: 0 gives 1.0, 600 about 0.5, and 10000 or more full
    // silence.
    if (hundredths >= -DSBVOLUME_MIN) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, -hundredths / 2000.0));
}

void Mixer::addVoice(Voice& voice) {
    // Only the address is kept, so a voice must be removed before it is destroyed.
    voices_.push_back(&voice);
}

void Mixer::removeVoice(Voice& voice) {
    std::erase(voices_, &voice);
}

void Mixer::addStream(MixStream& stream) {
    streams_.push_back(&stream);
}

void Mixer::removeStream(MixStream& stream) {
    std::erase(streams_, &stream);
}

void Mixer::stopVoice(Voice& voice) {
    const bool wasPlaying = voice.playing;
    voice.playing = false;
    voice.looping = false;
    // Stopping an idle voice sets no event, so repeated stops signal once. The position is left
    // alone; mixVoice rewinds it itself at the end of a one-shot.
    if (!wasPlaying) {
        return;
    }
    for (const PositionNotify& notify : voice.notifications) {
        if (notify.offset == DSBPN_OFFSETSTOP) {
            notify.event->set();
        }
    }
}

void Mixer::loseMemory(SampleMemory& memory) {
    memory.lost = true;
    for (Voice* voice : voices_) {
        // Compares the memory's address, so duplicates sharing it stop together.
        if (voice->memory.get() == &memory) {
            stopVoice(*voice);
        }
    }
}

void Mixer::loseAllBuffers() {
    for (Voice* voice : voices_) {
        loseMemory(*voice->memory);
    }
}

void Mixer::mix(std::int16_t* output, std::size_t frames) {
    while (frames > 0) {
        // The accumulator holds BLOCK_FRAMES frames at most; 2500 frames are mixed as 1024, 1024
        // and 452.
        const std::size_t block = std::min(frames, BLOCK_FRAMES);
        {
            const std::lock_guard guard(streamMutex_);
            mixBlock(output, block);
        }
        output += block * MIX_CHANNELS;
        frames -= block;
    }
}

std::uint64_t Mixer::mixedFrames() {
    // Takes the voice lock itself, so calling this while holding lock() would deadlock.
    const std::lock_guard guard(mutex_);
    return mixedFrames_;
}

void Mixer::mixVoices(std::size_t frames) {
    const std::lock_guard guard(mutex_);
    for (Voice* voice : voices_) {
        if (voice->playing && !voice->memory->lost) {
            mixAnyVoice(*voice, accumulator_.data(), frames);
        }
    }
    // Counts output frames even when no voice is playing.
    mixedFrames_ += frames;
}

// A stream renders with the voices unlocked: how long a render takes may depend on the file it plays.
void Mixer::mixBlock(std::int16_t* output, std::size_t frames) {
    float* accumulator = accumulator_.data();
    std::fill_n(accumulator, frames * MIX_CHANNELS, 0.0f);
    mixVoices(frames);
    for (MixStream* stream : streams_) {
        stream->render(accumulator, frames);
    }
    for (std::size_t i = 0; i < frames * MIX_CHANNELS; ++i) {
        output[i] = toSample(accumulator[i]);
    }
}

} // namespace platform::audio
