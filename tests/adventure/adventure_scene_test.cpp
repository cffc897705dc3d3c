/*
 * Plays short scripts through an AdventureScene one update at a time and checks what the scene
 * shows, queues and asks for. A test writes its script, starts the scene, then calls update() with
 * HeldInput standing for the buttons and reads the components, the recorded message boxes and the
 * recorded sprite draws. Update counts matter throughout: the first update after a start runs no
 * statement, the next runs the first batch, and the request for another scene comes in an update
 * after the last batch. The parameterized and the renderer-based fixtures build on the same
 * helpers.
 */
#include "adventure/adventure_scene.h"

#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/sentence_display.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/effects/fade_effect.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/scene/scene_manager.h"
#include "graphics/window/renderer.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/system/test/manual_clock.h"
#include "platform/system/test/recording_debug_output.h"
#include "tests/adventure/adventure_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kova::adv::test {
namespace {

using Lines = std::vector<std::u16string>;
using zolt::dxt::Scene;

// The default masks of buttons 1 to 3: advance, complete, skip.
constexpr int advanceButton = 0x10;
constexpr int completeButton = 0x20;
constexpr int skipButton = 0x40;

class AdventureSceneTest : public AdventureFixture {
protected:
    AdventureSceneTest() { manager.setSoundManager(&sounds); }

    // A visit's start: init, then create; whether create succeeded.
    bool visit(const Lines& lines) {
        writeScript("script/prolog.dat", lines);
        return start();
    }
    // Releasing first lets the same scene be started again. Statements still queued survive this,
    // and init and create add the script's lines behind them, as the second-visit test relies on.
    bool start() {
        scene.release();
        scene.init();
        return scene.create(nullptr, &device);
    }
    // Updates with the word held down until the scene asks for another scene; the number of updates.
    int updatesUntilRequest(int word = 0, int limit = 500) {
        // The count starts at 1, so a result of 1 means that the very next update made the
        // request. The -1 for a used-up limit also fails the EXPECT_GT(..., 1) checks, so a scene
        // that hangs is not taken for a slow one.
        input.word = word;
        for (int count = 1; count <= limit; ++count) {
            scene.update(&input);
            if (scene.getRequest() != Scene::REQUEST_STAY) {
                return count;
            }
        }
        return -1;
    }
    void updates(int count, int word = 0) {
        // The word stays in the input after the call. A later updates() or updatesUntilRequest()
        // without a word sets it back to 0, but a direct scene.update(&input) still sees the
        // button held.
        input.word = word;
        for (int i = 0; i < count; ++i) {
            scene.update(&input);
        }
    }

    // Declaration order matters here: the clock and the debug output come before the
    // ScopedBackends that refer to them, and the manager before the scene that is given its
    // address, so each is destroyed after its user.
    platform::system::test::ManualClock clock;
    platform::system::test::RecordingDebugOutput debug;
    platform::ScopedBackend<platform::system::Clock> installedClock{clock};
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    zolt::dxt::SceneManager manager;
    HeldInput input;
    AdventureScene scene{&manager, u"script/prolog.dat"};
};

TEST_F(AdventureSceneTest, CreateBuildsTheComponentsAndPlacesTheTalkArea) {
    ASSERT_TRUE(visit({u"break"}));
    ASSERT_NE(scene.getTalkArea(), nullptr);
    EXPECT_EQ(scene.getWidth(), 800);
    EXPECT_EQ(scene.getTalkArea()->x, 0);
    // With a window picture 150 high this is 600 - 300 / 3 + 10 = 510, so the lower part of the
    // picture lies below the screen's edge at 600.
    EXPECT_EQ(scene.getTalkArea()->y, 600 - (2 * talkAreaHeight) / 3 + 10);
    EXPECT_EQ(scene.getSentenceDisplay()->advanceMask, advanceButton);
    EXPECT_EQ(scene.getSentenceDisplay()->completeMask, completeButton);
    EXPECT_EQ(scene.getBackground()->screenWidth, 800);
    EXPECT_EQ(scene.getCharaDisplay()->screenHeight, 600);
    EXPECT_NE(scene.getEffectLayer()->getOverlayTexture(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
    scene.release();
    EXPECT_EQ(scene.getBackground(), nullptr);
    EXPECT_EQ(scene.getTalkArea(), nullptr);
}

TEST_F(AdventureSceneTest, AScriptOrResourceThatCannotBeReadFailsCreateWithABox) {
    const std::u16string missing = u"FileNotFoundException::ファイルが見つかりませんでした。\n：";
    struct Case {
        const char16_t* path;
        Lines lines;
        std::u16string text;
    };
    // This file does exist, so its case fails because of the kind of file and not because it is
    // missing.
    writeFile("script/prolog.txt2", "end\n");
    const Case cases[] = {
        {u"script/none.dat", {}, missing + u"ファイルが存在しません。：none.dat"},
        {u"script/prolog.txt2", {}, u"ファイルが対応していません。：prolog.txt2"},
        {u"script/prolog.dat",
         {u"face image/none.png"},
         missing + u"フェイスファイルが存在しません。：image/none.png"},
    };
    for (const Case& test : cases) {
        // The boxes are emptied for each case, so the count of 1 below shows that a single failure
        // is reported once, not once per layer it passes through. The script written here matters
        // only to the last case; the first two open other paths.
        boxes.clear();
        writeScript("script/prolog.dat", test.lines);
        AdventureScene failing(&manager, test.path);
        failing.init();
        EXPECT_FALSE(failing.create(nullptr, &device));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, u"AdventureScene::create()");
        EXPECT_EQ(boxes.shown()[0].text, test.text);
    }
}

TEST_F(AdventureSceneTest, WithoutADeviceCreateFailsAndNothingIsBuilt) {
    writeScript("script/prolog.dat", {u"back black", u"end"});
    scene.init();
    EXPECT_FALSE(scene.create(nullptr, nullptr));
    EXPECT_EQ(scene.getBackground(), nullptr);
    // The script on disk has two lines, yet none may be left in the queue when create fails. The
    // update that follows must then cope with a scene that has no components and ask for another
    // scene at once.
    EXPECT_EQ(scene.queuedStatements(), 0);
    EXPECT_EQ(updatesUntilRequest(), 1);
}

TEST_F(AdventureSceneTest, AnEmptyScriptAsksForTheNextSceneAtOnce) {
    ASSERT_TRUE(visit({}));
    EXPECT_EQ(updatesUntilRequest(), 1);
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_NEXT);
}

TEST_F(AdventureSceneTest, BatchesEndAtWaitingStatementsAndStartWhenAllIsDone) {
    // Six statements are queued. The first batch takes two and stops at break, leaving 4; the
    // second takes three, because wait 5 sleeps on the clock without ending the batch, and stops
    // at end, leaving 1. The break behind end is not run in this visit.
    ASSERT_TRUE(
        visit({u"talkareavisible false", u"break", u"talkareavisible true", u"wait 5", u"end", u"break"}));
    scene.update(&input);
    EXPECT_EQ(scene.queuedStatements(), 6) << "the first update only lets the components report";
    scene.update(&input);
    EXPECT_EQ(scene.queuedStatements(), 4);
    EXPECT_FALSE(scene.getTalkArea()->visible);
    scene.update(&input);
    EXPECT_EQ(scene.queuedStatements(), 1);
    EXPECT_TRUE(scene.getTalkArea()->visible);
    EXPECT_TRUE(scene.isEnded());
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_STAY);
    scene.update(&input);
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_NEXT);
}

TEST_F(AdventureSceneTest, AScriptWithoutWaitsRunsInTheFirstBatch) {
    ASSERT_TRUE(visit({u"talkareavisible false", u"back black", u"charavisibleall true"}));
    // The first update only lets the components report and the second runs all three statements,
    // since none of them waits. Even with the queue empty the request comes one update later,
    // which is the 1 expected at the end.
    scene.update(&input);
    scene.update(&input);
    EXPECT_EQ(scene.queuedStatements(), 0);
    EXPECT_NE(scene.getBackground()->getCurrent(), nullptr);
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_STAY);
    EXPECT_EQ(updatesUntilRequest(), 1);
}

TEST_F(AdventureSceneTest, ASentenceWaitsUntilTheReaderDismissesIt) {
    ASSERT_TRUE(visit({u"sentence kaya $hello there$ small false false", u"end"}));
    updates(2);
    EXPECT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::TYPING);
    // 200 updates are more than enough to type out eleven characters. The state must then stay
    // WAITING with end still queued, which shows that a sentence never passes on by itself.
    updates(200);
    EXPECT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::WAITING);
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_STAY);
    EXPECT_EQ(scene.queuedStatements(), 1);
    // Holding the complete button runs the sentence out and the script's end follows.
    EXPECT_GT(updatesUntilRequest(completeButton), 1);
    EXPECT_TRUE(scene.isEnded());
}

TEST_F(AdventureSceneTest, TheSkipButtonEndsTheVisitInThatFrame) {
    ASSERT_TRUE(
        visit({u"sentence null one small false false", u"sentence null two small false false", u"end"}));
    // After three updates the first sentence is on show, with the second sentence and end still
    // queued. One update with the skip button must both empty the queue and make the request.
    updates(3);
    EXPECT_EQ(updatesUntilRequest(skipButton), 1);
    EXPECT_EQ(scene.queuedStatements(), 0);
}

TEST_F(AdventureSceneTest, AStatementThatRaisesIsReportedOnceAndTheScriptGoesOn) {
    ASSERT_TRUE(visit({u"shifteffect wobble black true 5", u"talkareavisible false", u"break", u"end"}));
    // The first update runs nothing, so the bad effect name raises in the second. The exception
    // ends that update's batch, and the three statements behind it stay queued.
    updates(2);
    EXPECT_EQ(boxCaptions(), (std::vector<std::u16string>{u"AdventureScene::update()内の例外"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{u"指定のエフェクト名が見つかりません。：wobble"}));
    EXPECT_EQ(scene.getRequest(), Scene::REQUEST_STAY);
    EXPECT_TRUE(scene.getTalkArea()->visible) << "the rest of the batch waits for the next frames";
    updates(2);
    EXPECT_FALSE(scene.getTalkArea()->visible);
    EXPECT_EQ(updatesUntilRequest(), 2);
    // Still a single box after the whole script has run: the failing statement was dropped from
    // the queue and not tried again.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(AdventureSceneTest, AHeldButtonCannotSkipATransitionUntilReleased) {
    ASSERT_TRUE(visit({u"shifteffect fade black false 25", u"end"}));
    updates(1);
    // The button is already down in the update that starts the transition, which is what sets
    // holdSkip. A press left over from dismissing a sentence would otherwise skip the transition
    // before it could be seen.
    updates(1, advanceButton);
    ASSERT_NE(scene.getEffectLayer()->getEffect(), nullptr);
    EXPECT_TRUE(scene.getEffectLayer()->holdSkip);
    // Still held: the fade runs its 11 steps (after its first frame) without skipping.
    updates(3, advanceButton);
    EXPECT_FALSE(scene.getEffectLayer()->getEffect()->isFinished());
    EXPECT_TRUE(scene.getEffectLayer()->holdSkip);
    // Button 2 alone lets it jump to its end at once.
    updates(1, completeButton);
    EXPECT_FALSE(scene.getEffectLayer()->holdSkip);
    EXPECT_TRUE(scene.getEffectLayer()->getEffect()->isFinished());
}

TEST_F(AdventureSceneTest, TheHiddenTalkAreaReturnsWhenTheMoveIsOverAndASentenceIsPending) {
    writePicture("image/kaya.png", 100, 300);
    ASSERT_TRUE(visit({u"charaset image/kaya.png left fit true", u"sentence null hello small false true",
                       u"charamove 1 4 0", u"charamoveend 1 4 0", u"end"}));
    updates(2);
    // The talk area fades in, then the sentence waits for the reader.
    updates(30);
    ASSERT_EQ(scene.getTalkArea()->state, cmp::ADVTalkArea::SHOWN);
    ASSERT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::WAITING);
    // Hidden by hand while a sentence is waiting and no move is running, so only the scene's own
    // update can bring the area back.
    scene.getTalkArea()->visible = false;
    updates(1);
    EXPECT_TRUE(scene.getTalkArea()->visible);
    // Dismissed; then the two moves run one a frame.
    updates(1, advanceButton);
    updates(20);
    // The character stands at 150, and two moves of 4 take it to 158. The last one is
    // charamoveend, which moves it like the others.
    EXPECT_EQ(scene.getCharaDisplay()->getEntry(0).x, 150 + 8);
    EXPECT_TRUE(scene.isEnded());
}

TEST_F(AdventureSceneTest, AnEndlessEffectLastsUntilItsBatchIsDone) {
    writePicture("image/kaya.png", 100, 300);
    ASSERT_TRUE(visit({u"charaset image/kaya.png left fit true", u"charaeffect 1 shake 3 -1",
                       u"talkareaeffect true", u"break", u"end"}));
    updates(2);
    // Twelve updates in, the shake with count -1 must still run, because the talk area's fade
    // belongs to the same batch and is not over. Once the batch is done, the endless effect is
    // removed; if the scene waited for it, the script would never reach end.
    updates(10);
    ASSERT_NE(scene.getCharaDisplay()->getEntry(0).effect, nullptr) << "the talk area is still fading in";
    updates(20);
    EXPECT_EQ(scene.getCharaDisplay()->getEntry(0).effect, nullptr);
    EXPECT_TRUE(scene.isEnded());
}

TEST_F(AdventureSceneTest, ASecondVisitPlaysAgainBehindTheLinesLeftAfterEnd) {
    ASSERT_TRUE(visit({u"end", u"talkareavisible false", u"break"}));
    // One update for the components, one that runs end and one that makes the request. The two
    // lines behind end stay queued, and the second start adds the script's three again, which
    // gives the 5 below.
    EXPECT_EQ(updatesUntilRequest(), 3);
    EXPECT_EQ(scene.queuedStatements(), 2);
    ASSERT_TRUE(start());
    EXPECT_FALSE(scene.isEnded());
    EXPECT_EQ(scene.queuedStatements(), 5);
    updates(2);
    EXPECT_FALSE(scene.getTalkArea()->visible) << "the lines left behind run first";
    EXPECT_EQ(scene.queuedStatements(), 3);
    updates(2);
    EXPECT_TRUE(scene.isEnded());
}

TEST_F(AdventureSceneTest, DrawsEveryComponentAndFlushesWithoutCentredOrigins) {
    writePicture("image/kaya.png", 100, 300);
    ASSERT_TRUE(visit({u"back white", u"charaset image/kaya.png left fit true",
                       u"shifteffect fade black false 25", u"end"}));
    updates(3);
    zolt::dxt::DirectGraphics graphics(&device);
    // Set to true beforehand, so that the check after draw() proves that the scene turned it off;
    // a value that was false from the start would prove nothing.
    graphics.centerOrigin = true;
    device.clearDraws();
    scene.draw(&graphics);
    EXPECT_FALSE(graphics.centerOrigin);
    // The background, the standing picture and the transition.
    EXPECT_GE(device.spriteDraws().size(), 3u);
    scene.release();
    device.clearDraws();
    scene.draw(&graphics);
    EXPECT_TRUE(device.spriteDraws().empty());
    EXPECT_EQ(updatesUntilRequest(), 1) << "a released scene has nothing left to play";
}

// Where the texture is first drawn among the recorded sprite draws; -1 when it is not drawn.
int drawIndexOf(const platform::gfx::test::RecordingDevice& device,
                const zolt::dxt::material::Texture* texture) {
    const auto& draws = device.spriteDraws();
    // The draws are matched by the platform texture they were made with. A null texture matches no
    // draw, so a picture that was never loaded gives -1 and not the index of some draw without a
    // texture.
    const auto found = std::find_if(draws.begin(), draws.end(), [&](const auto& draw) {
        return texture && draw.texture == texture->getTexture();
    });
    return found == draws.end() ? -1 : static_cast<int>(found - draws.begin());
}

TEST_F(AdventureSceneTest, DrawsTheBackgroundCharactersTalkAreaSentenceAndTransitionInThatOrder) {
    writePicture("image/room.png", 800, 600);
    writePicture("image/kaya.png", 100, 300);
    writePicture("image/face.png", 20, 20);
    ASSERT_TRUE(visit({u"back image/room.png", u"charaset image/kaya.png left fit true",
                       u"face image/face.png", u"sentence kaya hello normal false true", u"end"}));
    updates(30);
    ASSERT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::WAITING);
    // The cover is set directly and not by a script, because a scripted shifteffect hides the talk
    // area while it runs and the window, face and sentence could then not be drawn beneath it.
    // Only the effect layer is updated, so the rest of the scene stays as it is.
    auto cover = std::make_unique<effect::FadeEffect>(25, false);
    cover->setColor(zolt::dxt::Color::opaqueBlack());
    scene.getEffectLayer()->setEffect(std::move(cover));
    scene.getEffectLayer()->update(false);
    scene.getEffectLayer()->update(false);
    zolt::dxt::DirectGraphics graphics(&device);
    device.clearDraws();
    scene.draw(&graphics);
    const int background = drawIndexOf(device, scene.getBackground()->getCurrent());
    const int kaya = drawIndexOf(device, scene.getCharaDisplay()->getEntry(0).picture);
    const int window = drawIndexOf(device, scene.getTalkArea()->getWindow());
    const int face = drawIndexOf(device, scene.getTalkArea()->face);
    const int sentence = drawIndexOf(device, scene.getSentenceDisplay()->getTextTexture());
    const int transition = drawIndexOf(device, scene.getEffectLayer()->getOverlayTexture());
    // Fixing the background at 0 also makes the chain below catch a missing picture: its index of
    // -1 would fail the comparison with the one before it.
    EXPECT_EQ(background, 0);
    EXPECT_LT(background, kaya);
    EXPECT_LT(kaya, window);
    EXPECT_LT(window, face);
    EXPECT_LT(face, sentence);
    EXPECT_LT(sentence, transition);
    EXPECT_EQ(transition, static_cast<int>(device.spriteDraws().size()) - 1);
}

TEST_F(AdventureSceneTest, ASentenceOnAHiddenTalkAreaFadesItInWhereItCanBeSeen) {
    ASSERT_TRUE(
        visit({u"talkareavisible false", u"break", u"sentence null hello small false false", u"end"}));
    updates(2);
    ASSERT_FALSE(scene.getTalkArea()->visible);
    updates(1);
    ASSERT_EQ(scene.getTalkArea()->state, cmp::ADVTalkArea::FADING_IN);
    // Shown from the first step of the fade, not only once the fade is over.
    EXPECT_TRUE(scene.getTalkArea()->visible);
    zolt::dxt::DirectGraphics graphics(&device);
    device.clearDraws();
    scene.draw(&graphics);
    const int window = drawIndexOf(device, scene.getTalkArea()->getWindow());
    ASSERT_GE(window, 0);
    // The top byte of the sprite's colour is its alpha. It has to equal the fade counter, so the
    // window is really drawn half-faded and not merely flagged as visible.
    EXPECT_EQ(device.spriteDraws()[static_cast<std::size_t>(window)].colour >> 24,
              static_cast<std::uint32_t>(scene.getTalkArea()->fadeCounter));
    EXPECT_LT(scene.getTalkArea()->fadeCounter, cmp::ADVTalkArea::shownAlpha);
}

// A move or a transition hides the talk area while it runs; once it is over the area is shown again for
// the next sentence, and stays hidden when no sentence follows.
struct HidingCase {
    const char* name;
    Lines statements;
};

// GoogleTest finds this function by the argument's type and prints the case's name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const HidingCase& hiding, std::ostream* out) {
    *out << hiding.name;
}

class TalkAreaHidingTest : public AdventureSceneTest, public ::testing::WithParamInterface<HidingCase> {
protected:
    bool sentenceWaits() const {
        return scene.getSentenceDisplay()->getState() == cmp::SentenceDisplay::WAITING;
    }
    // Updates until a sentence waits for the reader or the scene is done; the frames that left the
    // talk area hidden.
    int hiddenFramesUntilWaiting() {
        // The loop also stops after 200 frames or at a request for another scene, so the count
        // alone does not say that a sentence is waiting. The test therefore asserts
        // sentenceWaits() separately after each call.
        int hidden = 0;
        for (int frame = 0; frame < 200 && !sentenceWaits() && scene.getRequest() == Scene::REQUEST_STAY;
             ++frame) {
            scene.update(&input);
            hidden += scene.getTalkArea()->visible ? 0 : 1;
        }
        return hidden;
    }
    // One frame with the advance button pressed, then released.
    void dismiss() {
        // The word is cleared by hand because hiddenFramesUntilWaiting() calls scene.update()
        // directly. A button still down would go on to dismiss the next sentence as well.
        updates(1, advanceButton);
        input.word = 0;
    }
};

TEST_P(TalkAreaHidingTest, HiddenWhileItRunsAndShownAgainOnlyForASentence) {
    writePicture("image/kaya.png", 100, 300);
    const Lines& hiding = GetParam().statements;
    Lines lines{u"charaset image/kaya.png left fit true", u"sentence null one small false true"};
    // The same statements go in twice: between the two sentences, where the area must come back,
    // and before end, where it must stay hidden.
    lines.insert(lines.end(), hiding.begin(), hiding.end());
    lines.push_back(u"sentence null two small false true");
    lines.insert(lines.end(), hiding.begin(), hiding.end());
    lines.push_back(u"end");
    ASSERT_TRUE(visit(lines));
    const cmp::ADVTalkArea& talkArea = *scene.getTalkArea();
    EXPECT_EQ(hiddenFramesUntilWaiting(), 0);
    ASSERT_TRUE(sentenceWaits());
    dismiss();
    EXPECT_GT(hiddenFramesUntilWaiting(), 0) << "hidden while it runs";
    ASSERT_TRUE(sentenceWaits());
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::SHOWN);
    EXPECT_TRUE(talkArea.visible) << "shown again for the sentence";
    zolt::dxt::DirectGraphics graphics(&device);
    device.clearDraws();
    scene.draw(&graphics);
    EXPECT_GE(drawIndexOf(device, talkArea.getWindow()), 0);
    dismiss();
    ASSERT_GT(updatesUntilRequest(), 0);
    EXPECT_FALSE(talkArea.visible) << "no sentence follows";
}

// The names become part of the test names, for which GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(MovesAndTransitions, TalkAreaHidingTest,
                         ::testing::Values(HidingCase{"charamove",
                                                      {u"charamove 1 4 0", u"charamoveend 1 4 0"}},
                                           HidingCase{"shifteffect", {u"shifteffect fade black true 25"}}),
                         [](const ::testing::TestParamInfo<HidingCase>& info) { return info.param.name; });

// The screen-mode change of the game's window in the middle of a visit: the renderer releases the
// scene, resets its device and creates the scene again without init.
class AdventureSceneResetTest : public AdventureSceneTest {
protected:
    // The renderer is a member of this class and the scene one of its base, so the renderer is
    // destroyed first. The scene has to give up what it created on the renderer's device while
    // that device still exists.
    ~AdventureSceneResetTest() override { scene.release(); }

    bool startOnRenderer(const Lines& lines) {
        writeScript("script/prolog.dat", lines);
        if (!renderer.initialize(&window, false, 800, 600)) {
            return false;
        }
        scene.release();
        scene.init();
        return scene.create(&window, renderer.getDevice());
    }
    void changeScreenMode() {
        renderer.draw(&scene);
        fullScreen = !fullScreen;
        // ASSERT_TRUE returns only from this helper, so after a failed reset the test itself runs
        // on.
        ASSERT_TRUE(renderer.reset(&window, fullScreen));
    }
    platform::gfx::test::RecordingDevice& rendererDevice() {
        // The cast holds only as long as RecordingGraphicsSystem is the installed backend when the
        // renderer creates its device.
        return static_cast<platform::gfx::test::RecordingDevice&>(*renderer.getDevice());
    }
    int drawIndex(const zolt::dxt::material::Texture* texture) {
        return drawIndexOf(rendererDevice(), texture);
    }

    // The renderer comes last, so that it is destroyed while the graphics system and the script
    // behind it are still alive.
    platform::gfx::test::GfxScript rendererScript;
    platform::gfx::test::RecordingGraphicsSystem graphicsSystem{rendererScript};
    platform::ScopedBackend<platform::gfx::GraphicsSystem> installedGraphics{graphicsSystem};
    platform::window::WindowHandle window = nullptr;
    bool fullScreen = false;
    zolt::dxt::Renderer renderer;
};

TEST_F(AdventureSceneResetTest, KeepsTheQueueAndShowsTheScreenAgain) {
    writePicture("image/room.png", 800, 600);
    writePicture("image/kaya.png", 100, 300);
    writePicture("image/face.png", 20, 20);
    ASSERT_TRUE(startOnRenderer({u"back image/room.png", u"charaset image/kaya.png left fit true",
                                 u"face image/face.png", u"sentence kaya $the first line$ normal false false",
                                 u"sentence kaya $the second line$ normal false false", u"end"}));
    updates(60);
    ASSERT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::WAITING);
    ASSERT_EQ(scene.queuedStatements(), 2);
    changeScreenMode();
    EXPECT_TRUE(boxes.shown().empty());
    // The second sentence and end are left. Reading the script's six lines again, as a start with
    // init does, would make 8 and play the story twice.
    EXPECT_EQ(scene.queuedStatements(), 2) << "the rest of the story stays queued once";
    ASSERT_NE(scene.getBackground()->getCurrent(), nullptr);
    EXPECT_EQ(scene.getBackground()->getCurrent()->getImageWidth(), 800);
    ASSERT_EQ(scene.getCharaDisplay()->getCount(), 1);
    const cmp::CharaEntry& kaya = scene.getCharaDisplay()->getEntry(0);
    ASSERT_NE(kaya.picture, nullptr);
    EXPECT_EQ(kaya.picture->getImageWidth(), 100);
    EXPECT_EQ(kaya.x, 150);
    EXPECT_EQ(kaya.y, 300);
    const cmp::ADVTalkArea& talkArea = *scene.getTalkArea();
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::SHOWN);
    EXPECT_TRUE(talkArea.visible);
    EXPECT_EQ(talkArea.getWindow()->getAlpha(), cmp::ADVTalkArea::shownAlpha);
    ASSERT_NE(talkArea.face, nullptr);
    EXPECT_EQ(talkArea.face->getImageWidth(), 20);
    // The line being read comes back whole, waiting for the reader.
    EXPECT_EQ(scene.getSentenceDisplay()->getText(), u"the first line");
    // An update after the change must not start typing the line again or take it as dismissed.
    updates(1);
    EXPECT_EQ(scene.getSentenceDisplay()->getState(), cmp::SentenceDisplay::WAITING);
    rendererDevice().clearDraws();
    renderer.draw(&scene);
    EXPECT_EQ(drawIndex(scene.getBackground()->getCurrent()), 0);
    EXPECT_GT(drawIndex(kaya.picture), 0);
    EXPECT_GT(drawIndex(talkArea.face), drawIndex(talkArea.getWindow()));
    EXPECT_GT(drawIndex(scene.getSentenceDisplay()->getTextTexture()), drawIndex(talkArea.face));
    // The story goes on once: the second line, then the end with nothing left behind it.
    updates(1, advanceButton);
    updates(20);
    EXPECT_EQ(scene.getSentenceDisplay()->getText(), u"the second line");
    EXPECT_GT(updatesUntilRequest(completeButton), 1);
    EXPECT_TRUE(scene.isEnded());
    EXPECT_EQ(scene.queuedStatements(), 0);
}

TEST_F(AdventureSceneResetTest, MovesEffectsAndTransitionsRunOnFromWhereTheyWere) {
    writePicture("image/kaya.png", 100, 300);
    ASSERT_TRUE(startOnRenderer({u"back black", u"charaset image/kaya.png left fit true",
                                 u"charaeffect 1 fade false 50", u"charamove 1 4 0", u"charamove 1 4 0",
                                 u"charamoveend 1 4 0", u"shifteffect fade white false 25", u"end"}));
    updates(2);
    // One of the three moves has run, 150 + 4 = 154, and two are left. The change of screen mode
    // therefore comes in the middle of the moves and of the character's fade.
    ASSERT_EQ(scene.getCharaDisplay()->getEntry(0).x, 154);
    ASSERT_EQ(scene.getCharaDisplay()->moves.size(), 2);
    changeScreenMode();
    EXPECT_EQ(scene.getCharaDisplay()->moves.size(), 2);
    EXPECT_EQ(scene.getBackground()->getCurrentSource().kind, cmp::PictureSource::Kind::colour);
    EXPECT_EQ(scene.getBackground()->getCurrent()->getImageWidth(), 1);
    const cmp::CharaEntry& kaya = scene.getCharaDisplay()->getEntry(0);
    ASSERT_NE(kaya.effect, nullptr);
    EXPECT_EQ(kaya.effect->getTexture(), kaya.picture) << "the fade works on the picture loaded again";
    EXPECT_EQ(kaya.effect->getProgress(), 50);
    // The picture was loaded anew, so the alpha of 205 has to be put back into it. The fade then
    // has 205 left at 50 a step, five more steps, which the ten updates below cover.
    EXPECT_EQ(kaya.picture->getAlpha(), 255 - 50) << "the fade's alpha stays in the picture";
    updates(10);
    EXPECT_EQ(scene.getCharaDisplay()->getEntry(0).x, 150 + 12) << "the two moves left, and no more";
    EXPECT_EQ(scene.getCharaDisplay()->getEntry(0).picture->getAlpha(), 0) << "faded out";
    ASSERT_NE(scene.getEffectLayer()->getEffect(), nullptr);
    updates(3);
    // Taken just before the second change, now in the middle of the transition. The progress must
    // be equal afterwards and 25 higher after one update, so the fade neither starts over nor
    // skips a step.
    const int progress = scene.getEffectLayer()->getEffect()->getProgress();
    ASSERT_GT(progress, 0);
    changeScreenMode();
    effect::ShiftEffect* transition = scene.getEffectLayer()->getEffect();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getProgress(), progress);
    EXPECT_EQ(transition->getTexture(), scene.getEffectLayer()->getOverlayTexture());
    EXPECT_EQ(scene.getCharaDisplay()->getEntry(0).picture->getAlpha(), 0) << "still faded out";
    updates(1);
    EXPECT_EQ(scene.getEffectLayer()->getEffect()->getProgress(), progress + 25);
    EXPECT_GT(updatesUntilRequest(), 1);
    ASSERT_NE(scene.getEffectLayer()->getEffect(), nullptr) << "the finished cover stays";
    EXPECT_TRUE(scene.getEffectLayer()->getEffect()->isFinished());
    EXPECT_EQ(scene.queuedStatements(), 0);
}

} // namespace
} // namespace kova::adv::test
