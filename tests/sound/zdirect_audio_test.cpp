/*
 * Opens the sound device through ZDirectAudio against the fixture's audio layer, which counts
 * calls and can make one fail. The good path checks the primary format by reading it back from the
 * device, and the failure table checks which boxes appear and whether the device object remains.
 * Releasing an object that was never created is covered last.
 */
#include "sound_fixtures.h"

#include "sound/zdirect_audio.h"

using namespace platform::audio;
using sound_test::SoundTest;
using zolt::sound::ZDirectAudio;

namespace {

using sound_test::PrintTo;

using DeviceTest = SoundTest;

TEST_F(DeviceTest, OpensAtThePrimaryFormat) {
    ZDirectAudio opened;
    // Resets the counters so that the counts of one below belong to create alone.
    audio.calls().clearCalls();
    ASSERT_TRUE(opened.create(nullptr));
    EXPECT_NE(opened.getDirectSound(), nullptr);
    EXPECT_EQ(audio.calls().count(AudioCall::SetCooperativeLevel), 1);
    EXPECT_EQ(audio.calls().count(AudioCall::SetFormat), 1);
    EXPECT_TRUE(boxes.shown().empty());

    // DirectSound takes a primary buffer description only with a size of 0 and no format. The
    // format read below is therefore the one create set earlier, not one passed in here.
    const BufferDescription primary{BUFFER_DESCRIPTION_SIZE, DSBCAPS_PRIMARYBUFFER, 0, nullptr};
    std::unique_ptr<SoundBuffer> buffer;
    ASSERT_EQ(opened.getDirectSound()->createSoundBuffer(primary, buffer), DS_OK);
    WaveFormat format;
    ASSERT_EQ(buffer->getFormat(&format), DS_OK);
    EXPECT_EQ(format, pcmFormat(44100, 2, 16));
}

// texts lists the failing step before the operation around it. deviceKept is false only when the
// device itself could not be made, as later failures leave getDirectSound non-null although create
// answers false.
struct OpenFailure {
    const char* name;
    AudioCall call;
    std::vector<std::u16string> texts;
    bool deviceKept;
};

class DeviceFailure : public SoundTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(DeviceFailure, ShowsItsBoxesAndAnswersFalse) {
    const OpenFailure& failure = GetParam();
    ZDirectAudio opened;
    // Has to be armed before create, which makes all the calls named in the table.
    audio.calls().failNext(failure.call, DSERR_NODRIVER);
    EXPECT_FALSE(opened.create(nullptr));
    EXPECT_EQ(boxTexts(), failure.texts);
    EXPECT_EQ(opened.getDirectSound() != nullptr, failure.deviceKept);
    for (const auto& box : boxes.shown()) {
        EXPECT_TRUE(box.caption == u"ZDirectAudio::create()" ||
                    box.caption == u"ZDirectAudio::setPrimaryBuffer()");
    }
}

// Cooperative level is reported by a single box, while a primary buffer or format failure gives
// two, the inner step and then the primary setup as a whole.
INSTANTIATE_TEST_SUITE_P(
    Steps, DeviceFailure,
    ::testing::Values(
        OpenFailure{
            "noCard", AudioCall::CreateDevice, {u"DirectSoundインターフェースの生成に失敗しました。"}, false},
        OpenFailure{
            "cooperativeLevel", AudioCall::SetCooperativeLevel, {u"協調レベルの設定に失敗しました。"}, true},
        OpenFailure{"primaryBuffer",
                    AudioCall::CreateSoundBuffer,
                    {u"プライマリバッファの生成に失敗しました。", u"プライマリの設定に失敗しました。"},
                    true},
        OpenFailure{"format",
                    AudioCall::SetFormat,
                    {u"フォーマットの設定に失敗しました。", u"プライマリの設定に失敗しました。"},
                    true}),
    sound_test::caseName);

// The second call shows that release can be repeated with no device present.
TEST_F(DeviceTest, ReleaseOfANeverCreatedDeviceDoesNothing) {
    ZDirectAudio never;
    never.release();
    never.release();
    EXPECT_EQ(never.getDirectSound(), nullptr);
}

} // namespace
