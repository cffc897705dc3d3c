// Mixing cost: 32 looping buffers of mixed formats mixed for 10 seconds of 44.1 kHz stereo audio.
#include "platform/audio/test/offline_audio.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace platform::audio;

constexpr int BUFFERS = 32;
constexpr std::size_t TEN_SECONDS = 10 * MIX_RATE;

// Returns a half-second buffer that is already playing. The index varies content, volume and pan,
// so that the buffers of one format are not all alike.
std::unique_ptr<SoundBuffer> playingBuffer(SoundDevice& device, const WaveFormat& format, int index) {
    // Half a second of the format: 88200 bytes for 44.1 kHz 16-bit stereo, 5512 for 11025 Hz 8-bit
    // mono.
    const std::uint32_t bytes = format.avgBytesPerSec / 2;
    BufferDescription description{BUFFER_DESCRIPTION_SIZE,
                                  DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY, bytes,
                                  &format};
    std::unique_ptr<SoundBuffer> buffer;
    device.createSoundBuffer(description, buffer);
    void* part = nullptr;
    std::uint32_t partBytes = 0;
    buffer->lock(0, bytes, &part, &partBytes, nullptr, nullptr, 0);
    auto* data = static_cast<std::uint8_t*>(part);
    for (std::uint32_t i = 0; i < partBytes; ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7 + index);
    }
    buffer->unlock(part, partBytes, nullptr, 0);
    // From 0 down to -900, in DirectSound's hundredths of a decibel; the pan below runs from -1000
    // to 1000 in steps of 500.
    buffer->setVolume(-100 * (index % 10));
    buffer->setPan(500 * (index % 5) - 1000);
    // Without looping, a half-second buffer would fall silent early in the first ten-second mix.
    buffer->play(DSBPLAY_LOOPING);
    return buffer;
}

void BM_Mix32BuffersForTenSeconds(benchmark::State& state) {
    test::OfflineAudio audio;
    std::unique_ptr<SoundDevice> device;
    audio.createDevice(device);
    const WaveFormat formats[] = {pcmFormat(44100, 2, 16), pcmFormat(22050, 1, 16), pcmFormat(11025, 1, 8),
                                  pcmFormat(48000, 2, 16)};
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (int i = 0; i < BUFFERS; ++i) {
        // The four formats take turns, eight buffers each.
        buffers.push_back(playingBuffer(*device, formats[i % 4], i));
    }
    for (auto _ : state) {
        auto samples = audio.mix(TEN_SECONDS);
        benchmark::DoNotOptimize(samples.data());
    }
    // Seconds of audio mixed per second of measured time: 20 iterations in 4 seconds give 50.
    state.counters["realtime_factor"] =
        benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32BuffersForTenSeconds)->Unit(benchmark::kMillisecond);

} // namespace
