/*
 * Encodes short Ogg streams from known sample patterns, writes them to files and checks what
 * OggFile reports and delivers. Decoded sound is compared with a separate decode of the same bytes
 * and not with the pattern, because Vorbis is lossy. Sizes passed to the reader are in bytes,
 * while the tests hold 16-bit samples, hence the factors of two.
 */
#include "sound_fixtures.h"

#include "sound/ogg_file.h"

#include <cstring>

using namespace sound_test;
using zolt::sound::OggFile;

namespace {

using OggFileTest = SoundTest;

// The buffer starts filled with 1234, so silence found in it later must have been written by the
// reader. The byte count has to be even, or the last byte would not fit in the buffer.
Samples readAll(OggFile& file, std::uint32_t bytes, std::uint32_t* delivered) {
    Samples samples(bytes / 2, 1234);
    EXPECT_TRUE(file.readWaveToBuffer(reinterpret_cast<std::uint8_t*>(samples.data()), bytes, delivered));
    return samples;
}

TEST_F(OggFileTest, DecodesTheWholeStreamAndPadsWithSilence) {
    const std::string bytes = oggFile(pattern(4410, 2), 2);
    const Samples decoded = decodeOgg(bytes);
    write("tone.ogg", bytes);
    OggFile file;
    ASSERT_TRUE(file.open("tone.ogg"));
    EXPECT_EQ(file.getFormat(), platform::audio::pcmFormat(44100, 2, 16));
    EXPECT_EQ(file.getDataSize(), decoded.size() * 2);

    std::uint32_t delivered = 0;
    // The extra 400 bytes are the 200 zero samples checked below; the delivered count leaves that
    // padding out.
    const Samples read = readAll(file, file.getDataSize() + 400, &delivered);
    EXPECT_EQ(delivered, file.getDataSize());
    EXPECT_EQ(Samples(read.begin(), read.begin() + static_cast<long>(decoded.size())), decoded);
    EXPECT_EQ(Samples(read.begin() + static_cast<long>(decoded.size()), read.end()), Samples(200, 0));
    EXPECT_EQ(file.getDataSize(), decoded.size() * 2) << "the size does not change as the stream is read";
}

TEST_F(OggFileTest, LoopingWrapsToTheStart) {
    const std::string bytes = oggFile(pattern(2000, 1), 1, 22050);
    const Samples decoded = decodeOgg(bytes);
    write("mono.ogg", bytes);
    OggFile file;
    ASSERT_TRUE(file.open(u"mono.ogg"));
    EXPECT_EQ(file.getFormat().blockAlign, 2);
    // One channel of 16 bits is 2 bytes a frame, and 22050 frames a second make 44100 bytes.
    EXPECT_EQ(file.getFormat().avgBytesPerSec, 44100u);
    file.setLoop(true);
    std::uint32_t delivered = 0;
    // The 1000 bytes past the end must repeat the first 500 samples, and when looping they count
    // as delivered.
    const auto length = static_cast<std::uint32_t>(decoded.size() * 2 + 1000);
    const Samples read = readAll(file, length, &delivered);
    EXPECT_EQ(delivered, length);
    EXPECT_EQ(Samples(read.begin() + static_cast<long>(decoded.size()), read.end()),
              Samples(decoded.begin(), decoded.begin() + 500));
}

TEST_F(OggFileTest, AStreamOfNoSamplesEndsEvenWhenLooping) {
    write("empty.ogg", oggFile({}, 2));
    OggFile file;
    ASSERT_TRUE(file.open("empty.ogg"));
    EXPECT_EQ(file.getDataSize(), 0u);
    // Going back to the start yields nothing here, so a reader that looped until the buffer was
    // full would never return.
    file.setLoop(true);
    std::uint32_t delivered = 99;
    readAll(file, 4096, &delivered);
    EXPECT_EQ(delivered, 0u);
}

// The length comes from the granule position of the last page, which a file can set to anything; the
// sounds size their buffers from it.
TEST_F(OggFileTest, RefusesALengthNoStreamOfItsSizeCouldDecodeTo) {
    const std::string honest = oggFile(pattern(11025, 2), 2);
    // The limit grows with the file's size and is itself allowed; one frame above it is refused.
    const auto mostFrames = static_cast<std::int64_t>(honest.size()) * OggFile::MAX_FRAMES_PER_FILE_BYTE;
    const struct {
        const char* name;
        std::int64_t frames;
        bool opens;
    } cases[] = {
        {"its true length", 11025, true},
        {"the most its size allows", mostFrames, true},
        {"one frame more", mostFrames + 1, false},
        {"a buffer of 228 MiB", 60'000'000, false},
    };
    for (const auto& c : cases) {
        write("claims.ogg", withLastGranule(honest, c.frames));
        OggFile file;
        EXPECT_EQ(file.open("claims.ogg"), c.opens) << c.name;
        // A frame is 4 bytes (two channels of 16 bits), so 11025 frames give 44100. A refused file
        // must report 0, so that no buffer is sized from its claim.
        EXPECT_EQ(file.getDataSize(), c.opens ? static_cast<std::uint32_t>(c.frames * 4) : 0u) << c.name;
    }
}

TEST_F(OggFileTest, RefusesWhatItCannotPlay) {
    write("three.ogg", oggFile(pattern(1000, 3), 3));
    write("garbage.ogg", "OggS but not really a stream");
    write("nothing.ogg", "");
    // One reader takes all the failed opens in turn, and must still be closed, with an empty
    // format, after them.
    OggFile file;
    EXPECT_FALSE(file.open("three.ogg")) << "more than two channels";
    EXPECT_FALSE(file.open("garbage.ogg"));
    EXPECT_FALSE(file.open("nothing.ogg")) << "a file of no bytes (its reads copy nothing)";
    EXPECT_FALSE(file.open("missing.ogg"));
    EXPECT_TRUE(boxes.shown().empty()) << "the reader's open failures are silent";
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getFormat(), platform::audio::WaveFormat{});
    EXPECT_TRUE(file.rewind()) << "a closed reader rewinds trivially";
    std::uint32_t delivered = 5;
    std::uint8_t block[4];
    EXPECT_FALSE(file.readWaveToBuffer(block, 4, &delivered));
    // A closed reader fails without touching the caller's count.
    EXPECT_EQ(delivered, 5u);
    // The cast picks the narrow-character overload, since open also takes wide names. A null name
    // does show a message box, so this comes after the check that none was shown.
    EXPECT_FALSE(file.open(static_cast<const char*>(nullptr)));
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{u"ファイル名が指定されていません。"});
}

} // namespace
