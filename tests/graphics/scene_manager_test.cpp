/*
 * Drives a scene manager through registration, switches and destruction, and checks the order of
 * calls that its scenes receive. Each logging scene appends its name and the call to a log owned
 * by the fixture, so one comparison covers what happened to several scenes. The tests register
 * scenes under ids, make the first one current, then move on and compare the log, the current
 * scene, the index or the exception raised. A derived fixture adds a sound manager on an offline
 * audio backend and counts the buffers made, which shows whether a switch emptied the sound cache.
 */
#include "graphics/scene/scene_manager.h"

#include "foundation/exceptions.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zolt::dxt {
namespace {

using Log = std::vector<std::string>;

// A scene that writes every call it receives into a shared log, and whose create can fail or throw.
class LoggingScene final : public Scene {
public:
    enum class Create { Succeed, ReturnFalse, Throw };

    // The log is held by reference and the destructor still writes to it, so it must outlive the
    // scene.
    LoggingScene(SceneManager* manager, std::string name, Log& log)
        : Scene(manager), name(std::move(name)), log(log) {}
    ~LoggingScene() override { log.push_back(name + ".delete"); }

    void init() override { log.push_back(name + ".init"); }
    void bindInput(event::InputInterface*) override { log.push_back(name + ".bindInput"); }
    // The call is logged before the result is chosen, so a create that fails or throws still
    // leaves its entry.
    bool create(platform::window::WindowHandle*, platform::gfx::Device*) override {
        log.push_back(name + ".create");
        if (createResult == Create::Throw) {
            throw excp::FileNotFoundException(u"image/missing.zsf");
        }
        return createResult == Create::Succeed;
    }
    void update(event::InputInterface*) override {}
    void draw(DirectGraphics*) override {}
    void release() override { log.push_back(name + ".release"); }

    // Public so that a test can change the result after the manager has taken ownership of the
    // scene.
    Create createResult = Create::Succeed;

private:
    std::string name;
    Log& log;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // Hands the scene to the manager and returns a plain pointer that does not own it. The pointer
    // is taken before the move, because the unique_ptr is null afterwards.
    LoggingScene* add(int id, const std::string& name) {
        auto scene = std::make_unique<LoggingScene>(&manager, name, log);
        LoggingScene* added = scene.get();
        manager.addScene(id, std::move(scene));
        return added;
    }

    void addThree() {
        a = add(1, "a");
        b = add(2, "b");
        c = add(3, "c");
    }

    // Declared before the manager, so it is destroyed after it: the scenes' destructors append to
    // this log while the manager goes down.
    Log log;
    SceneManager manager;
    LoggingScene* a = nullptr;
    LoggingScene* b = nullptr;
    LoggingScene* c = nullptr;
};

TEST_F(SceneManagerTest, ASwitchReleasesTheOldSceneThenReleasesInitsAndCreatesTheNew) {
    addThree();
    manager.first();
    // Drops the entries that first() wrote, leaving those of the switch under test.
    log.clear();
    EXPECT_EQ(manager.next(), b);
    // The new scene is released before its init even though it was never created, so a scene's
    // release must cope with having nothing to release.
    EXPECT_EQ(log, (Log{"a.release", "b.release", "b.init", "b.create"}));
}

TEST_F(SceneManagerTest, NextWrapsAndPreviousStopsAtTheFirst) {
    addThree();
    manager.first();
    EXPECT_EQ(manager.previous(), a) << "previous on the first scene visits it again";
    manager.next();
    // Two steps lead from index 0 to index 2, the last of three scenes, so the next step has to
    // wrap to 0.
    manager.next();
    EXPECT_EQ(manager.getCurrent(), c);
    EXPECT_EQ(manager.next(), a);
    EXPECT_EQ(manager.getIndex(), 0);
}

TEST_F(SceneManagerTest, AnUnknownIdRaisesAndLeavesTheCurrentSceneAndIndexAlone) {
    addThree();
    manager.first();
    manager.next();
    log.clear();
    try {
        manager.setSceneById(9);
        FAIL() << "an unknown id must raise";
    } catch (const excp::ArrayIndexOutOfBoundsException& e) {
        // The message carries -1, not the requested 9: the exception reports the failed lookup's
        // index rather than the id.
        EXPECT_EQ(std::u16string(e.getMessage()),
                  u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：-1");
    }
    EXPECT_EQ(manager.getCurrent(), b);
    EXPECT_EQ(manager.getIndex(), 1);
    EXPECT_TRUE(log.empty()) << "nothing is released";
    // With the index still 1, next goes to index 2, which is c; a lookup that had stored -1 would
    // lead elsewhere.
    EXPECT_EQ(manager.next(), c) << "the next switch goes on from where it was";
}

TEST_F(SceneManagerTest, ADuplicateIdKeepsItsFirstScene) {
    a = add(4, "a");
    b = add(4, "b");
    // Both scenes are kept and counted, but a lookup by id finds the one registered first.
    EXPECT_EQ(manager.getSceneCount(), 2);
    EXPECT_EQ(manager.setSceneById(4), a);
}

TEST_F(SceneManagerTest, ASwitchWithNoScenesRaisesEmptyException) {
    EXPECT_THROW(manager.first(), excp::EmptyException);
}

TEST_F(SceneManagerTest, TheNewSceneStartsWithNoRequestWhateverTheLastVisitLeft) {
    addThree();
    manager.first();
    // The request is placed on b before it becomes current, standing in for one left by an earlier
    // visit.
    b->requestScene(5);
    manager.next();
    EXPECT_EQ(b->getRequest(), Scene::REQUEST_STAY);
    EXPECT_EQ(b->getTargetId(), 0);
}

// One way for create to fail, with the message that the resulting exception must carry.
struct FailedCreateCase {
    LoggingScene::Create create;
    std::u16string message;
};

class SceneManagerFailedCreateTest : public SceneManagerTest,
                                     public ::testing::WithParamInterface<FailedCreateCase> {};

TEST_P(SceneManagerFailedCreateTest, LeavesAsAPlainExceptionWithTheSceneStillCurrent) {
    addThree();
    manager.first();
    b->createResult = GetParam().create;
    try {
        manager.next();
        FAIL() << "a failed create must raise";
    } catch (const excp::FileNotFoundException&) {
        // This handler comes before the general one, since a FileNotFoundException that got
        // through unchanged would carry the expected message and pass the check below.
        FAIL() << "the failure leaves as a plain framework exception";
    } catch (const excp::Exception& e) {
        EXPECT_EQ(std::u16string(e.getMessage()), GetParam().message);
    }
    // The switch is not rolled back: b stays current although its create failed.
    EXPECT_EQ(manager.getCurrent(), b);
}

// In the thrown case the expected text is taken from an equal exception, so the message must
// survive while the type changes.
INSTANTIATE_TEST_SUITE_P(
    Failures, SceneManagerFailedCreateTest,
    ::testing::Values(FailedCreateCase{LoggingScene::Create::ReturnFalse,
                                       u"Scene作成中に問題が起こりました。"},
                      FailedCreateCase{LoggingScene::Create::Throw,
                                       excp::FileNotFoundException(u"image/missing.zsf").getMessage()}));

TEST_F(SceneManagerTest, ScenesAreDeletedInRegistrationOrder) {
    {
        // The inner scope destroys this manager before the log is compared.
        SceneManager owner;
        owner.addScene(1, std::make_unique<LoggingScene>(&owner, "x", log));
        owner.addScene(2, std::make_unique<LoggingScene>(&owner, "y", log));
    }
    EXPECT_EQ(log, (Log{"x.delete", "y.delete"}));
}

// A switch empties the sound caches unless a scene cleared the flag for that one switch.
class SceneManagerSoundTest : public SceneManagerTest {
protected:
    // The sound device is created before any sound is asked for, and the calls recorded by that
    // are cleared so that buffer counts start from zero. The first switch also happens here, so
    // each test begins with scene a current.
    SceneManagerSoundTest() {
        directory.writeFile("hit.wav", silentWave());
        sounds.getDevice().create(nullptr);
        audio.calls().clearCalls();
        manager.setSoundManager(&sounds);
        addThree();
        manager.first();
    }

    // Reads "hit.wav" through the cache and says how many buffers were made for it so far.
    int readsAfterAsking() {
        // A cached sound makes no new buffer, so the count rises only when the cache has lost it.
        sounds.getSE(u"hit.wav");
        return audio.calls().count(platform::audio::AudioCall::CreateSoundBuffer);
    }

    // Builds a WAV file of 400 zero bytes, which is 200 samples of 16-bit mono PCM at 44100 Hz.
    // The RIFF size excludes its own first 8 bytes: the header is 44 bytes, so the field is 36 +
    // 400 = 436. The byte rate is 44100 * 2 = 88200. The last pair has width 0 and adds nothing.
    static std::string silentWave() {
        const std::uint32_t dataSize = 400;
        std::string wave = "RIFF";
        appendLittleEndian(wave, 36 + dataSize, 4);
        wave += "WAVEfmt ";
        for (const auto& [value, width] : std::vector<std::pair<std::uint32_t, int>>{
                 {16, 4}, {1, 2}, {1, 2}, {44100, 4}, {88200, 4}, {2, 2}, {16, 2}, {0, 0}}) {
            appendLittleEndian(wave, value, width);
        }
        wave += "data";
        appendLittleEndian(wave, dataSize, 4);
        wave.append(dataSize, '\0');
        return wave;
    }

    // Appends the lowest width bytes, least significant first: 436 in 4 bytes becomes B4 01 00 00.
    static void appendLittleEndian(std::string& bytes, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }

    platform::files::test::TemporaryDirectory directory;
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    // Declared last, so it is destroyed first, while the audio and message box backends are still
    // installed.
    sound::SoundManager sounds;
};

TEST_F(SceneManagerSoundTest, AClearedFlagKeepsTheSoundsForOneSwitchOnly) {
    ASSERT_EQ(readsAfterAsking(), 1);
    // Holds for the switch from a to b only; the one from b to c finds the flag set again and
    // empties the cache, so the file is read a second time.
    manager.clearSoundsOnSwitch = false;
    manager.next();
    EXPECT_TRUE(manager.clearSoundsOnSwitch) << "the switch sets the flag again";
    EXPECT_EQ(readsAfterAsking(), 1) << "the cached sound survived";
    manager.next();
    EXPECT_EQ(readsAfterAsking(), 2) << "the second switch emptied the cache";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SceneManagerTest, WithoutASoundManagerTheFlagStaysSet) {
    addThree();
    manager.first();
    manager.next();
    EXPECT_TRUE(manager.clearSoundsOnSwitch);
}

} // namespace
} // namespace zolt::dxt
