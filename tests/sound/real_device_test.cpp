#include "foundation/zmessage_box.h"
#include "platform/audio/sdl/sdl_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"
#include "sound_fixtures.h"

#include <chrono>
#include <thread>

using namespace sound_test;

namespace {

// The real backend (SDL_AUDIODRIVER=dummy runs it without a card): music and an effect play for a
// moment and are cleared while the device mixes them. Skipped when no device opens.
TEST(RealDevice, PlaysAndClearsWhileTheDeviceMixes) {
    platform::audio::sdl::SdlAudio sdl;
    platform::ScopedBackend<platform::audio::AudioSystem> installed{sdl};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::files::test::TemporaryDirectory directory;
    directory.writeFile("hit.wav", waveFile(pattern(4410, 2), 2));
    directory.writeFile("music.wav", waveFile(pattern(44100, 2), 2));
    {
        zolt::sound::SoundManager manager;
        if (!manager.createDevice(nullptr)) {
            zolt::util::ZMessageBox::releaseInstance();
            GTEST_SKIP() << "no sound device opens here";
        }
        EXPECT_TRUE(manager.getSE(u"hit.wav")->play(false));
        EXPECT_TRUE(manager.getBGM(u"music.wav")->play(true));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(manager.getBGM(u"music.wav")->isPlaying());
        manager.clearSounds();
    }
    EXPECT_TRUE(boxes.shown().empty());
    zolt::util::ZMessageBox::releaseInstance();
}

} // namespace
