/*
 * Writes a WAVE header and then the samples, all low byte first, with the sizes computed up front
 * from the sample count over all channels.
 */
#include "content/tools/encoding/wave_file.h"

namespace vesk::content {

Bytes encodeWave(std::span<const std::int16_t> samples, std::uint32_t sampleRate, std::uint16_t channels) {
    constexpr std::uint16_t bitsPerSample = 16;
    // Bytes per frame: two channels give 2 * 16 / 8 = 4.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));

    Bytes out;
    appendText(out, "RIFF");
    // Counts everything after this field: 100 samples give 36 + 200 = 236.
    appendLittle32(out, 4 + 8 + 16 + 8 + dataSize);
    appendText(out, "WAVE");
    appendText(out, "fmt ");
    appendLittle32(out, 16);
    appendLittle16(out, 1);
    appendLittle16(out, channels);
    appendLittle32(out, sampleRate);
    appendLittle32(out, sampleRate * blockAlign);
    appendLittle16(out, blockAlign);
    appendLittle16(out, bitsPerSample);
    appendText(out, "data");
    appendLittle32(out, dataSize);
    for (std::int16_t sample : samples) {
        // The cast keeps the bit pattern, so -2 is stored as FE FF.
        appendLittle16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

} // namespace vesk::content
