/*
 * Compares encodeWave's output with bytes written out by hand, first a whole mono file, then the
 * header fields that change with a second channel.
 */
#include "content/tools/encoding/wave_file.h"

#include <gtest/gtest.h>

namespace {

using vesk::content::Bytes;
using vesk::content::encodeWave;

TEST(WaveFile, CanonicalPcmLayout) {
    const std::int16_t samples[] = {0, 1, -1, 0x1234};
    // Four samples of two bytes give 8 data bytes, and the RIFF size is 36 + 8 = 44, leaving out
    // its own first 8 bytes.
    const Bytes expected = {
        'R',  'I',  'F',  'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f',  'm',  't',  ' ',
        16,   0,    0,    0,   1,  0, 1, 0, // PCM, one channel
        0x44, 0xAC, 0,    0,                // 44100 samples a second
        0x88, 0x58, 0x01, 0,                // 88200 bytes a second
        2,    0,    16,   0,                // block alignment 2, 16 bits
        'd',  'a',  't',  'a', 8,  0, 0, 0, 0,   0,   1,   0,   0xFF, 0xFF, 0x34, 0x12,
    };
    EXPECT_EQ(encodeWave(samples, 44100, 1), expected);
}

TEST(WaveFile, StereoDoublesBlockAlignmentAndByteRate) {
    const std::int16_t samples[] = {1, 2};
    const Bytes wave = encodeWave(samples, 44100, 2);
    EXPECT_EQ(wave[22], 2);
    // 44100 * 2 channels * 2 bytes = 176400, or 0x0002B110, stored low byte first.
    EXPECT_EQ((Bytes(wave.begin() + 28, wave.begin() + 34)), (Bytes{0x10, 0xB1, 0x02, 0x00, 4, 0}));
}

} // namespace
