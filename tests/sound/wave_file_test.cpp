/*
 * Gives WaveFile byte strings built chunk by chunk and checks whether it opens them, which message
 * boxes appear and what it then delivers. Two tables drive most of this: one varies the file, the
 * other keeps a good file and makes one call of the RIFF layer fail. Box texts are compared as
 * whole lists in order, so an extra box fails a test too. The other tests cover reading to the end
 * and rewinding, 8-bit data, and paths that are missing, null, a folder or a FIFO.
 */
#include "sound_fixtures.h"

#include "platform/files/test/open_fifo.h"
#include "sound/sound_wave.h"
#include "sound/wave_file.h"

#include <cstring>
#include <filesystem>

using namespace sound_test;
using zolt::sound::WaveFile;

namespace {

using sound_test::PrintTo;

// 100 stereo frames of 16 bits make the 400 bytes the cases expect. DATA is built from TONE, so
// TONE must stay in front of it: globals of one source file are initialised in the order they
// stand.
const Samples TONE = pattern(100, 2);
const std::string DATA = bytesOf(TONE);
const std::string FMT16 = chunk("fmt ", fmtBody(1, 2, 44100, 16, 4));

// The field dataBytes is what getDataSize must answer after open, 0 for a refused file; boxes runs
// from the inner failure to the outer one.
struct WaveCase {
    const char* name;
    std::string file;
    bool opens;
    std::vector<std::u16string> boxes;
    std::uint32_t dataBytes;
};

const std::u16string READ_FAILED = u"readMMIO()に失敗しました。";
const std::u16string NOT_PCM = u"PCMフォーマットじゃないよぉ…";
const std::u16string NOT_PCM_WAVE = u"PCM_Waveフォーマットでありません。";

// Sizes follow what the file really holds, not what its headers claim: a data chunk that declares
// 1000 bytes but has 302 counts as 300, the whole 4-byte frames in it, even if the RIFF size is
// too large as well. Chunks may come in either order, and the pad byte behind a chunk of 3 bytes
// must be skipped or the next header would be missed.
std::vector<WaveCase> waveCases() {
    // The last box tells the stage: trouble up to the format chunk ends in the box of readMMIO(),
    // while a missing data chunk is noticed later and ends in a different one. The format cut to
    // 14 bytes stops before the bits per sample, and the tag 0xFFFE is refused even with 16-bit
    // samples behind it.
    return {
        {"format16", riff(FMT16 + chunk("data", DATA)), true, {}, 400},
        {"format40",
         riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 4, 24)) + chunk("data", DATA)),
         true,
         {},
         400},
        {"floatTag",
         riff(chunk("fmt ", fmtBody(3, 2, 44100, 32, 8)) + chunk("data", DATA)),
         false,
         {NOT_PCM, READ_FAILED},
         0},
        {"extensibleTag",
         riff(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 16, 4, 24)) + chunk("data", DATA)),
         false,
         {NOT_PCM, READ_FAILED},
         0},
        {"shortFormat",
         riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 4).substr(0, 14)) + chunk("data", DATA)),
         false,
         {NOT_PCM_WAVE, READ_FAILED},
         0},
        {"notRiff",
         "RIFX" + riff(FMT16 + chunk("data", DATA)).substr(4),
         false,
         {u"有効なファイルでありません。", READ_FAILED},
         0},
        {"notWave",
         riff(FMT16 + chunk("data", DATA), "AVI "),
         false,
         {u"有効なファイルでありません。", READ_FAILED},
         0},
        {"noFormat",
         riff(chunk("data", DATA)),
         false,
         {u"fmtチャンクが見つかりませんでした。", READ_FAILED},
         0},
        {"noData",
         riff(FMT16 + chunk("LIST", "abcd")),
         false,
         {u"チャンクのデータ部に進入できませんでした。", u"ちゃんと読み込めて…ない！？"},
         0},
        {"dataBeforeFormat", riff(chunk("data", DATA) + FMT16), true, {}, 400},
        {"oddChunkWithPad", riff(FMT16 + chunk("junk", "abc") + chunk("data", DATA)), true, {}, 400},
        {"truncatedData", riff(FMT16 + chunk("data", DATA.substr(0, 302), 1000)), true, {}, 300},
        {"truncatedRiff",
         riff(FMT16 + chunk("data", DATA.substr(0, 302), 1000), "WAVE", 5000),
         true,
         {},
         300},
        {"zeroBlockAlign",
         riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 0)) + chunk("data", DATA)),
         false,
         {NOT_PCM_WAVE, READ_FAILED},
         0},
        {"sixChannels",
         riff(chunk("fmt ", fmtBody(1, 6, 44100, 16, 12)) + chunk("data", DATA)),
         false,
         {NOT_PCM_WAVE, READ_FAILED},
         0},
        {"bits24",
         riff(chunk("fmt ", fmtBody(1, 2, 44100, 24, 6)) + chunk("data", DATA)),
         false,
         {NOT_PCM_WAVE, READ_FAILED},
         0},
        {"empty", "", false, {u"チャンク進入エラー", READ_FAILED}, 0},
    };
}

class WaveParse : public SoundTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveParse, OpensOrRefusesWithItsBoxes) {
    const WaveCase& wave = GetParam();
    write("case.wav", wave.file);
    WaveFile file;
    EXPECT_EQ(file.open(u"case.wav"), wave.opens);
    EXPECT_EQ(boxTexts(), wave.boxes);
    EXPECT_EQ(file.getDataSize(), wave.dataBytes);
    if (!wave.opens) {
        EXPECT_EQ(file.getFormat(), platform::audio::WaveFormat{}) << "a refused file leaves no format";
        return;
    }
    EXPECT_EQ(file.getFormat(), platform::audio::pcmFormat(44100, 2, 16));
    // The read below asks for up to 4096 bytes but gets only what the data chunk has left, 400 or
    // 300, so a string of dataBytes is filled exactly.
    std::string read(wave.dataBytes, '\0');
    std::uint32_t delivered = 0;
    ASSERT_TRUE(file.readWaveToBuffer(reinterpret_cast<std::uint8_t*>(read.data()), 4096, &delivered));
    EXPECT_EQ(delivered, wave.dataBytes);
    EXPECT_EQ(read, DATA.substr(0, wave.dataBytes));
}

INSTANTIATE_TEST_SUITE_P(Files, WaveParse, ::testing::ValuesIn(waveCases()), caseName);

struct ReaderFailure {
    const char* name;
    platform::riff::RiffCall call;
    // Calls of that operation that go ahead before the one that fails.
    int skipped;
    bool opens;
    std::vector<std::u16string> boxes;
};

const std::u16string NOT_READ_AT_ALL = u"ちゃんと読み込めて…ない！？";

// The reader's steps in order: descend into RIFF, find "fmt ", read it, ascend, seek behind the form
// type, find "data"; then the first read of samples.
std::vector<ReaderFailure> readerFailures() {
    using platform::riff::RiffCall;
    // Several steps share an operation, so the number of skipped calls picks the step: Descend
    // with 0, 1 or 2 skipped fails at RIFF, "fmt " or "data". The second Read is the first one for
    // samples, so in that case open succeeds and the failure shows in readWaveToBuffer.
    return {
        {"riffDescend", RiffCall::Descend, 0, false, {u"チャンク進入エラー", READ_FAILED}},
        {"fmtDescend", RiffCall::Descend, 1, false, {u"fmtチャンクが見つかりませんでした。", READ_FAILED}},
        {"fmtRead", RiffCall::Read, 0, false, {u"fmtチャンク読み出しに失敗しました。", READ_FAILED}},
        {"fmtAscend", RiffCall::Ascend, 0, false, {u"fmtチャンクから抜け出せませんでした…", READ_FAILED}},
        {"rewindSeek", RiffCall::Seek, 0, false, {u"波形データの頭だしに失敗しました…", NOT_READ_AT_ALL}},
        {"dataDescend",
         RiffCall::Descend,
         2,
         false,
         {u"チャンクのデータ部に進入できませんでした。", NOT_READ_AT_ALL}},
        {"sampleRead", RiffCall::Read, 1, true, {u"不正なEOFが検出されました"}},
    };
}

class WaveReaderFailure : public SoundTest, public ::testing::WithParamInterface<ReaderFailure> {};

TEST_P(WaveReaderFailure, ShowsItsBoxesAndLeavesTheReaderClosedOrUnread) {
    const ReaderFailure& failure = GetParam();
    write("tone.wav", waveFile(TONE, 2));
    riffFiles.calls().failAfter(failure.call, platform::E_FAIL, failure.skipped);
    WaveFile file;
    const bool opened = file.open(u"tone.wav");
    EXPECT_EQ(opened, failure.opens);
    std::uint8_t block[16];
    // Starts at a value other than 0, so the 0 checked below must have been written by the failing
    // read.
    std::uint32_t delivered = 7;
    if (opened) {
        EXPECT_FALSE(file.readWaveToBuffer(block, sizeof block, &delivered));
        EXPECT_EQ(delivered, 0u);
        EXPECT_EQ(boxes.shown().back().caption, u"WaveFile::readWaveToBuffer()");
    } else {
        EXPECT_EQ(file.getFormat(), platform::audio::WaveFormat{});
        // This read answers false without a box of its own, as the list compared at the end shows.
        EXPECT_FALSE(file.readWaveToBuffer(block, sizeof block, &delivered)) << "a refused file is closed";
    }
    EXPECT_EQ(boxTexts(), failure.boxes);
}

INSTANTIATE_TEST_SUITE_P(Steps, WaveReaderFailure, ::testing::ValuesIn(readerFailures()), caseName);

TEST_F(SoundTest, DataSizeFallsByWhatWasReadAndComesBackOnRewind) {
    write("tone.wav", waveFile(TONE, 2));
    WaveFile file;
    ASSERT_TRUE(file.open(u"tone.wav"));
    std::uint8_t block[160];
    std::uint32_t delivered = 0;
    // The 400 bytes go out as 160, 160 and 80, and a fourth read gets 0. getDataSize counts what
    // is left, 240 after this read, while getTotalDataSize stays at 400 throughout.
    ASSERT_TRUE(file.readWaveToBuffer(block, sizeof block, &delivered));
    EXPECT_EQ(delivered, 160u);
    EXPECT_EQ(file.getDataSize(), 240u);
    EXPECT_EQ(std::memcmp(block, DATA.data(), 160), 0);
    ASSERT_TRUE(file.readWaveToBuffer(block, sizeof block, &delivered));
    ASSERT_TRUE(file.readWaveToBuffer(block, sizeof block, &delivered));
    EXPECT_EQ(delivered, 80u);
    ASSERT_TRUE(file.readWaveToBuffer(block, sizeof block, &delivered));
    EXPECT_EQ(delivered, 0u) << "a read at the end delivers nothing and succeeds";
    EXPECT_EQ(file.getTotalDataSize(), 400u);
    ASSERT_TRUE(file.rewind());
    EXPECT_EQ(file.getDataSize(), 400u);
    ASSERT_TRUE(file.readWaveToBuffer(block, 4, &delivered));
    EXPECT_EQ(std::memcmp(block, DATA.data(), 4), 0);
}

TEST_F(SoundTest, EightBitFilesAreSilentAt0x80) {
    write("quiet.wav",
          riff(chunk("fmt ", fmtBody(1, 1, 22050, 8, 1)) + chunk("data", std::string(101, '\x80'))));
    WaveFile file;
    ASSERT_TRUE(file.open("quiet.wav"));
    EXPECT_EQ(file.getFormat(), platform::audio::pcmFormat(22050, 1, 8));
    EXPECT_EQ(file.getDataSize(), 101u) << "an odd chunk of one-byte frames is read whole";
    // 8-bit PCM is unsigned with its middle at 0x80, so a buffer filled with 0 would not be
    // silent.
    EXPECT_EQ(zolt::sound::silenceOf(file.getFormat()), 0x80);
}

// A folder or a FIFO as a sound effect is refused at once (a FIFO would be waited on for ever): the
// opener's box names the file and what it is, and the sound's box names the file.
TEST_F(SoundTest, AFolderOrAFifoAsAWaveFileIsRefusedWithTheReason) {
    // Both paths end in .wav, so the refusal has to come from what the path is, not from its name.
    std::filesystem::create_directories(directory.path() / "sound/folder.wav");
    const platform::files::test::OpenFifo fifo(directory.path() / "sound/start.wav");
    ASSERT_TRUE(fifo.ready());
    device.create(nullptr);
    const struct {
        const char16_t* path;
        const char16_t* reason;
    } cases[] = {
        {u"sound/folder.wav", u"：ファイルではなくフォルダです。"},
        {u"sound/start.wav", u"：通常のファイルではありません。"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that boxes 0 and 1 below belong to this path.
        boxes.clear();
        zolt::sound::SoundWave sound;
        EXPECT_FALSE(sound.read(&device, c.path, 1));
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].caption, u"openWaveFile().ファイルが開けません。");
        EXPECT_EQ(boxes.shown()[0].text, std::u16string(c.path) + c.reason);
        EXPECT_EQ(boxes.shown()[1].text, u"WaveFileを読み込めませんでした。：" + std::u16string(c.path));
    }
}

TEST_F(SoundTest, MissingFilesAndNullPathsAreReported) {
    WaveFile file;
    EXPECT_FALSE(file.open(u"missing.wav"));
    // open takes narrow and char16_t paths, so the cast picks the overload; a bare nullptr would
    // not say which is meant.
    EXPECT_FALSE(file.open(static_cast<const char16_t*>(nullptr)));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, u"openWaveFile().ファイルが開けません。");
    EXPECT_EQ(boxes.shown()[0].text, u"missing.wav：ファイルがありません。");
    EXPECT_EQ(boxes.shown()[1].text, u"ファイル名が指定されていません。");
    std::uint8_t block[4];
    std::uint32_t delivered = 7;
    // Neither failed open has left anything open, so reading and closing both answer false.
    EXPECT_FALSE(file.readWaveToBuffer(block, 4, &delivered));
    EXPECT_FALSE(file.close()) << "a closed reader has nothing to close";
}

} // namespace
