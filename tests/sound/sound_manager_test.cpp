/*
 * Checks how the sound manager turns file names into cached sounds, and how volume and clearing
 * reach them. The fixture gives the manager a device on the offline backend and two small files,
 * then wipes the records so that each test starts from zero. Created sound buffers serve as the
 * sign that a file was loaded, and recorded boxes as the sign of a failure. The last test builds
 * its own surroundings because it needs a device that cannot be created.
 */
#include "sound_fixtures.h"

#include "foundation/zmessage_box.h"
#include "platform/unicode.h"

#include "sound/sound_manager.h"

using namespace sound_test;
using namespace platform::audio;
using zolt::sound::ISound;
using zolt::sound::SoundManager;

namespace {

class ManagerTest : public SoundTest {
protected:
    // The manager has its own device, apart from the fixture's, and it must exist before sounds
    // are asked for. The records are cleared last, so buffers or boxes from creating the devices
    // do not count.
    ManagerTest() {
        write("hit.wav", waveFile(pattern(441, 2), 2));
        write("tone.ogg", oggFile(pattern(441, 2), 2));
        manager.getDevice().create(nullptr);
        audio.calls().clearCalls();
        boxes.clear();
    }

    // Sounds answered from the cache create no buffer, so this grows only when a name is loaded.
    int reads() { return audio.calls().count(AudioCall::CreateSoundBuffer); }

    SoundManager manager;
};

TEST_F(ManagerTest, TheSameNameGivesTheSameSoundReadOnce) {
    ISound* first = manager.getSE(u"hit.wav");
    ASSERT_NE(first, nullptr);
    // The ZString overload must find the entry made through the plain pointer.
    EXPECT_EQ(manager.getSE(zolt::ZString(u"hit.wav")), first);
    EXPECT_EQ(reads(), 1);
    ISound* ogg = manager.getSE(u"tone.ogg");
    EXPECT_NE(ogg, first);
    EXPECT_EQ(reads(), 2);
    EXPECT_TRUE(ogg->play(false));
}

TEST_F(ManagerTest, NamesThatDifferInCaseAreDifferentSounds) {
    write("Hit.wav", waveFile(pattern(441, 2), 2));
    ISound* lower = manager.getSE(u"hit.wav");
    ISound* upper = manager.getSE(u"Hit.wav");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(reads(), 2);
}

TEST_F(ManagerTest, RefusesOtherExtensionsWithABoxAndCachesNothing) {
    // "hit.WAV" is refused although "hit.wav" exists, so the extension is matched with its case.
    for (const char16_t* name : {u"hit.WAV", u"title.mid", u"notes.txt", u"noextension"}) {
        boxes.clear();
        EXPECT_EQ(manager.getSE(name), nullptr) << platform::toUtf8(name);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, u"SoundManager::getSE()");
        EXPECT_EQ(boxes.shown()[0].text,
                  std::u16string(u"対応していないファイルが指定されました。：") + name);
        EXPECT_EQ(manager.getSE(name), nullptr);
        EXPECT_EQ(boxes.shown().size(), 2u) << "nothing was cached, so the box comes again";
    }
    EXPECT_EQ(manager.getBGM(u"notes.txt"), nullptr);
    EXPECT_EQ(manager.getSE(static_cast<const char16_t*>(nullptr)), nullptr);
    // Run after refused and null names, so that a null left among the cached sounds would be met
    // here.
    manager.setSEVolume(30);
    manager.clearSounds();
}

TEST_F(ManagerTest, AnUnreadableFileIsCachedAndPlaysNothing) {
    // An unreadable file still gives a sound object, unlike a refused extension, which gives null.
    // Callers therefore learn of the failure from play, not from the pointer.
    ISound* missing = manager.getSE(u"missing.wav");
    ASSERT_NE(missing, nullptr);
    boxes.clear();
    EXPECT_EQ(manager.getSE(u"missing.wav"), missing);
    EXPECT_TRUE(boxes.shown().empty()) << "the second ask reads nothing";
    EXPECT_FALSE(missing->play(false));
    EXPECT_EQ(boxCount(u"バッファーにデータがありません。"), 2) << "the isPlaying box, then the play box";
    boxes.clear();
    manager.clearSounds();
    EXPECT_TRUE(boxes.shown().empty()) << "clearing a sound that has no data shows nothing";
}

TEST_F(ManagerTest, VolumesReachCachedAndNewSounds) {
    ISound* effect = manager.getSE(u"hit.wav");
    manager.setSEVolume(40);
    EXPECT_EQ(effect->getVolume(), 40);
    // First asked for after the volume was set, so a new sound has to pick up the stored value.
    EXPECT_EQ(manager.getSE(u"tone.ogg")->getVolume(), 40);
    // A volume set directly on an effect lasts only until the manager is next asked for that name:
    // 10 goes back to 40.
    effect->setVolume(10);
    EXPECT_EQ(manager.getSE(u"hit.wav")->getVolume(), 40) << "each ask applies the effect volume again";

    manager.setBGMVolume(150);
    EXPECT_EQ(manager.getBGMVolume(), 150) << "the manager stores the value as given";
    EXPECT_EQ(manager.getBGM(u"tone.ogg")->getVolume(), 100) << "the sound clamps it";
    EXPECT_EQ(effect->getVolume(), 40) << "music volume leaves effects alone";
}

TEST_F(ManagerTest, ClearSoundsStopsAndDeletesEverything) {
    ISound* effect = manager.getSE(u"hit.wav");
    ASSERT_TRUE(effect->play(true));
    manager.getBGM(u"tone.ogg")->play(true);
    EXPECT_GT(audio.bufferCount(), 0u);
    // Deletes the sounds, so `effect` dangles from here on and must not be used.
    manager.clearSounds();
    EXPECT_EQ(audio.bufferCount(), 0u);
    // 100 stereo frames are 200 samples, all zero although both sounds had been started.
    EXPECT_EQ(mix(100), Samples(200, 0));
    manager.getSE(u"hit.wav");
    // Two loads before clearing and one after make three.
    EXPECT_EQ(reads(), 3) << "a name asked for after clearing is read again";
}

// Not built on SoundTest, whose constructor would create a device before the failure could be
// arranged.
TEST(ManagerWithoutDevice, GivesSilentSoundsAndShowsOnlyTheDeviceBox) {
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<AudioSystem> installedAudio{audio};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::files::test::TemporaryDirectory directory;
    directory.writeFile("hit.wav", waveFile(pattern(441, 2), 2));
    // Has to precede createDevice, which is the call meant to fail.
    audio.calls().failAlways(AudioCall::CreateDevice, DSERR_NODRIVER);
    {
        // The inner scope destroys the manager while the backends are still installed, and before
        // the boxes are counted, so a box shown by its destructor would be caught too.
        SoundManager manager;
        EXPECT_FALSE(manager.createDevice(nullptr));
        ISound* effect = manager.getSE(u"hit.wav");
        ISound* music = manager.getBGM(u"hit.wav");
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(music, nullptr);
        // Without a device every operation answers false, and none may add a box to the one from
        // createDevice.
        for (ISound* sound : {effect, music}) {
            EXPECT_FALSE(sound->play(true));
            EXPECT_FALSE(sound->isPlaying());
            EXPECT_FALSE(sound->togglePause());
            EXPECT_FALSE(sound->stop());
        }
        manager.setSEVolume(20);
        manager.setBGMVolume(20);
        manager.clearSounds();
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u"DirectSoundインターフェースの生成に失敗しました。");
    zolt::util::ZMessageBox::releaseInstance();
}

} // namespace
