// The game's own prologue and epilogue, as the content build wrote them, played through by the
// adventure scene with its pictures and sounds: every statement runs, nothing raises, and the script
// ends with its "end".
#include "adventure/adventure_scene.h"
#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/effects/effect_layer.h"
#include "foundation/password_store.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/scene/scene_manager.h"
#include "platform/system/test/manual_clock.h"
#include "platform/system/test/recording_debug_output.h"
#include "platform/unicode.h"
#include "tests/adventure/adventure_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace kova::adv::test {
namespace {

using zolt::dxt::Scene;

// Button 2, the complete button, held alone: sentences finish at once and transitions jump to their
// ends; the talk area's fades and the background's cross-fades still take their time.
constexpr int completeButton = 0x20;
constexpr int updateLimit = 5000;

// What a scene shows and has left to play, as far as a reset must keep it.
struct Shown {
    int queued = 0;
    cmp::PictureSource::Kind background = cmp::PictureSource::Kind::none;
    std::u16string backgroundPath;
    int charas = 0;
    int talkAreaState = 0;
    bool talkAreaVisible = false;
    bool transition = false;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{queued " << shown.queued << ", background " << static_cast<int>(shown.background) << " "
               << platform::toUtf8(shown.backgroundPath) << ", charas " << shown.charas << ", talk area "
               << shown.talkAreaState << (shown.talkAreaVisible ? " visible" : " hidden")
               << (shown.transition ? ", transition}" : "}");
}

Shown shownBy(const AdventureScene& scene) {
    const cmp::PictureSource& background = scene.getBackground()->getCurrentSource();
    return {scene.queuedStatements(),
            background.kind,
            background.path,
            scene.getCharaDisplay()->getCount(),
            scene.getTalkArea()->state,
            scene.getTalkArea()->visible,
            scene.getEffectLayer()->getEffect() != nullptr};
}

class StoryScriptsPlayTest : public AdventureFixture {
protected:
    StoryScriptsPlayTest() {
        manager.setSoundManager(&sounds);
        zolt::security::PasswordStore::setPassword("dat", static_cast<std::int32_t>(VESK_DATA_KEY));
        // The build folder's data tree, in place of the fixture's own pictures.
        for (const char* folder : {"image", "sound", "script"}) {
            std::filesystem::remove_all(directory.path() / folder);
            std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / folder,
                                                      directory.path() / folder);
        }
    }

    platform::system::test::ManualClock clock;
    platform::system::test::RecordingDebugOutput debug;
    platform::ScopedBackend<platform::system::Clock> installedClock{clock};
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    zolt::dxt::SceneManager manager;
    HeldInput input;
    zolt::dxt::DirectGraphics graphics{&device};

    // Plays the script to its end with the complete button held, releasing and creating the scene
    // again without init (as a screen-mode change does) every resetEvery updates when that is not 0;
    // the statements the scene ran, as the debugger output shows them.
    std::u16string play(const char16_t* path, int resetEvery) {
        const std::size_t before = debug.written().size();
        AdventureScene scene(&manager, path);
        scene.init();
        EXPECT_TRUE(scene.create(nullptr, &device));
        input.word = completeButton;
        for (int updates = 1; scene.getRequest() == Scene::REQUEST_STAY && updates < updateLimit; ++updates) {
            scene.update(&input);
            scene.draw(&graphics);
            if (resetEvery != 0 && updates % resetEvery == 0) {
                const Shown before = shownBy(scene);
                scene.release();
                EXPECT_TRUE(scene.create(nullptr, &device));
                EXPECT_EQ(shownBy(scene), before) << platform::toUtf8(path) << " reset after " << updates;
            }
        }
        EXPECT_TRUE(scene.isEnded());
        scene.release();
        return debug.written().substr(before);
    }

    // The texts of the error boxes shown so far, for a failure's message.
    std::string shownBoxes() const {
        std::string text;
        for (const std::u16string& box : boxTexts()) {
            text += "\n  " + platform::toUtf8(box);
        }
        return text;
    }
};

TEST_F(StoryScriptsPlayTest, EachScriptPlaysToItsEnd) {
    for (const char16_t* path : {u"script/prolog.dat", u"script/epilogue.dat"}) {
        const std::string name = platform::toUtf8(path);
        boxes.clear();
        AdventureScene scene(&manager, path);
        scene.init();
        ASSERT_TRUE(scene.create(nullptr, &device)) << name << shownBoxes();
        input.word = completeButton;
        int updates = 0;
        std::size_t mostSprites = 0;
        while (scene.getRequest() == Scene::REQUEST_STAY && updates < updateLimit) {
            scene.update(&input);
            ++updates;
            device.clearDraws();
            scene.draw(&graphics);
            mostSprites = std::max(mostSprites, device.spriteDraws().size());
        }
        // At its fullest a frame shows the background, people, the talk window, its face and text.
        EXPECT_GE(mostSprites, 5u) << name;
        EXPECT_EQ(scene.getRequest(), Scene::REQUEST_NEXT) << name << " after " << updates << " updates";
        EXPECT_TRUE(scene.isEnded()) << name << ": ended by its \"end\"";
        EXPECT_TRUE(boxTexts().empty()) << name << shownBoxes();
        scene.release();
    }
    // Every statement was run, each one written to the debugger output on a line of its own.
    const std::u16string written = debug.written();
    EXPECT_GT(std::count(written.begin(), written.end(), u'\n'), 100);
    EXPECT_NE(written.find(u"end\n"), std::u16string::npos);
}

TEST_F(StoryScriptsPlayTest, ResetsOnTheWayKeepTheScreenAndRunEveryStatementOnce) {
    for (const char16_t* path : {u"script/prolog.dat", u"script/epilogue.dat"}) {
        const std::u16string uninterrupted = play(path, 0);
        EXPECT_EQ(play(path, 97), uninterrupted) << platform::toUtf8(path);
    }
    EXPECT_TRUE(boxTexts().empty()) << shownBoxes();
}

} // namespace
} // namespace kova::adv::test
