/*
 * Feeds script statements as text to the interpreter and checks what they leave behind in the talk
 * area, the sentence display, the effect layer, the standing pictures and the background. A
 * statement goes through run(), which returns the message of what it raised, so an empty string
 * means that nothing was raised. The tests then read the components directly, and isWaiting()
 * tells whether the script has to pause for the result. State carries over from one statement to
 * the next within a test, so their order matters, while each test starts from a fresh fixture. A
 * picture must be in its cache or written as a file before a statement names it.
 */
#include "adventure/components/adv_background.h"
#include "adventure/components/adv_chara_display.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/sentence_display.h"
#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/blind_effect.h"
#include "adventure/effects/cross_stream_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/effects/fade_effect.h"
#include "adventure/effects/non_effect.h"
#include "adventure/effects/shake_direct_effect.h"
#include "adventure/effects/stream_effect.h"
#include "adventure/script/statement_analyzer.h"
#include "platform/unicode.h"
#include "tests/adventure/adventure_fixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace kova::adv::test {
namespace {

using anz::StatementAnalyzer;
using zolt::ZString;
using zolt::dxt::material::Texture;

// What run() returns when a statement has fewer words than it needs. The tests compare the whole
// text, so it must match the raised message exactly.
constexpr std::u16string_view noSuchElement = u"NoSuchElementException::値が取得できません。";

// The interpreter on the scene's five components, on an 800 x 600 screen, with two standing pictures
// (100 and 60 pixels wide) and a face in the caches.
class DisplayStatementsTest : public AdventureFixture {
protected:
    // The interpreter is given the addresses of the fixture's members, so it works on the same
    // objects that the tests inspect.
    DisplayStatementsTest() {
        talkArea.load(device);
        // The casts give the braced list a single element type. Without them the three different
        // pointer types could not form one list.
        for (cmp::ADVComponent* component :
             {static_cast<cmp::ADVComponent*>(&background), static_cast<cmp::ADVComponent*>(&talkArea),
              static_cast<cmp::ADVComponent*>(&charas)}) {
            // The expected positions of the standing pictures follow from this size, for example
            // 600 - 300 = 300 for the top of the wide one.
            component->setScreenSize(800, 600);
        }
        layer.init(device);
        layer.setSize(800, 600);
        cache(charaCache, "image/wide.png", 100, 300);
        cache(charaCache, "image/narrow.png", 60, 200);
        cache(faceCache, "image/face.png", 20, 20);
        interpreter.setDevice(&device);
        interpreter.setSoundManager(&sounds);
        interpreter.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
        interpreter.setComponents(&background, &talkArea, &sentences, &layer, &charas);
    }

    // Writes a picture file, loads it back as a texture and files it under the same name, so a
    // statement finds it by the path it was written to. The unique_ptr frees the texture if load()
    // throws; release() gives it up once the target takes the pointer.
    void cache(anz::TextureCache& target, const std::string& name, int width, int height) {
        writePicture(name, width, height);
        auto texture = std::make_unique<Texture>();
        texture->load(ZString(name.c_str()).c_str(), device);
        target.insert(ZString(name.c_str()), texture.release());
    }
    // The cached texture itself, so tests can compare it by address with the picture of an entry.
    Texture* chara(const char16_t* name) { return charaCache.find(name); }

    // Runs the statement; the message of the framework exception it raised, or "".
    std::u16string run(const char16_t* statement) {
        // Only analyze() runs inside messageOf(); an exception from setStatement() would not
        // become a returned message.
        interpreter.setStatement(ZString(statement));
        return messageOf([&] { interpreter.analyze(); });
    }

    // The x of each entry in list order, so a single comparison checks the number, the order and
    // the places of the pictures.
    std::vector<int> charaXs() {
        std::vector<int> xs;
        for (int i = 0; i < charas.getCount(); ++i) {
            xs.push_back(charas.getEntry(i).x);
        }
        return xs;
    }

    // Members are built in this order and destroyed in reverse. talkArea must stand before
    // sentences, which is built from it, and the interpreter comes last so that it goes before the
    // components it points to.
    cmp::ADVBackground background;
    cmp::ADVTalkArea talkArea;
    cmp::SentenceDisplay sentences{device, talkArea};
    effect::EffectLayer layer;
    cmp::ADVCharaDisplay charas;
    StatementAnalyzer interpreter;
};

// The text runs from the first dollar to the last one, so "$a$b$" gives "a$b". A speaker named
// null gives an empty name; another name is put in brackets.
TEST_F(DisplayStatementsTest, SentenceTextBetweenDollarsKeepsBlanksAndCommas) {
    struct Case {
        const char16_t* statement;
        std::u16string name;
        std::u16string text;
        bool fade;
        bool instant;
    };
    const Case cases[] = {
        {u"sentence kaya $hello, small world$ small true false", u"【kaya】", u"hello, small world", true,
         false},
        {u"sentence null hi big false true", u"", u"hi", false, true},
        {u"sentence kaya $a$b$ big false false", u"【kaya】", u"a$b", false, false},
        // With a single "$" the text runs to the end; size and flags come from the words after it.
        {u"sentence kaya $big true true", u"【kaya】", u"big true true", true, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(run(test.statement), u"") << platform::toUtf8(test.statement);
        EXPECT_TRUE(interpreter.isWaiting());
        EXPECT_EQ(sentences.getName(), test.name);
        EXPECT_EQ(sentences.getText(), test.text) << platform::toUtf8(test.statement);
        // The state is TYPING right after the statement even where the last flag is true.
        EXPECT_EQ(sentences.getState(), cmp::SentenceDisplay::TYPING);
    }
    // A bad flag goes to a message box and not to run(), so the empty messages above do not yet
    // show that the flags were accepted.
    EXPECT_TRUE(boxes.shown().empty());
    // The text is complete here, but the size and the flags after it are missing.
    EXPECT_EQ(run(u"sentence kaya $text$"), noSuchElement);
    EXPECT_EQ(run(u"sentence kaya"), noSuchElement);
}

// "yes" stands in the place of the first of the two flags. The error ends up in one message box
// while run() returns an empty string, and the script waits as it does for a good sentence.
TEST_F(DisplayStatementsTest, ABadSentenceFlagIsReportedAndTheSentenceStillShows) {
    EXPECT_EQ(run(u"sentence kaya hello small yes true"), u"");
    ASSERT_EQ(boxCaptions(), (std::vector<std::u16string>{u"AdventureScene::analyzeStatement()"}));
    EXPECT_EQ(sentences.getText(), u"hello");
    EXPECT_TRUE(interpreter.isWaiting());
    // Instant was not read, so the first glyph is not shown at once.
    EXPECT_EQ(sentences.getGlyphs().front().getAlpha(), 0);
}

TEST_F(DisplayStatementsTest, ASentenceOpensTheTalkAreaUnlessItIsShown) {
    ASSERT_EQ(run(u"sentence null one small false false"), u"");
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::FADING_IN);
    EXPECT_TRUE(talkArea.visible);
    // update() returns true once the fade-in is over.
    while (!talkArea.update()) {
    }
    // Must hold before going on, since the next statement is meant to meet an area that is already
    // shown.
    ASSERT_EQ(talkArea.state, cmp::ADVTalkArea::SHOWN);
    ASSERT_EQ(run(u"sentence null two small false false"), u"");
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::SHOWN) << "a shown talk area does not fade in again";
    // Shown but hidden (after a fade-out): it opens again.
    talkArea.visible = false;
    // The state is still SHOWN at this point and only visible is false, so a check of the state
    // alone would leave the area hidden.
    ASSERT_EQ(run(u"sentence null three small false false"), u"");
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::FADING_IN);
    EXPECT_TRUE(talkArea.visible);
    EXPECT_EQ(run(u"sentenceclear"), u"");
    EXPECT_EQ(sentences.getState(), cmp::SentenceDisplay::IDLE);
    EXPECT_FALSE(interpreter.isWaiting());
}

TEST_F(DisplayStatementsTest, TalkAreaStatementsAndFaces) {
    EXPECT_EQ(run(u"talkareaeffect true"), u"");
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::FADING_IN);
    EXPECT_TRUE(interpreter.isWaiting());
    // Both values differ from what a new fade-out sets, so the checks below prove that it restarts
    // the counter at 0 and makes the area visible again.
    talkArea.fadeCounter = 50;
    talkArea.visible = false;
    EXPECT_EQ(run(u"talkareaeffect false"), u"");
    EXPECT_EQ(talkArea.state, cmp::ADVTalkArea::FADING_OUT);
    EXPECT_EQ(talkArea.fadeCounter, 0);
    EXPECT_TRUE(talkArea.visible);
    EXPECT_EQ(run(u"talkareavisible false"), u"");
    EXPECT_FALSE(talkArea.visible);
    EXPECT_FALSE(interpreter.isWaiting());
    // Unlike a sentence flag, an unreadable flag here is raised, with the offending word at the
    // end of the message.
    EXPECT_EQ(run(u"talkareavisible maybe"), u"bool値変換中に例外が発生しました。：maybe");

    EXPECT_EQ(run(u"face image/face.png"), u"");
    EXPECT_EQ(talkArea.face, faceCache.find(u"image/face.png"));
    EXPECT_EQ(run(u"face null"), u"");
    EXPECT_EQ(talkArea.face, nullptr);
}

// Covers the named and numeric positions and the optional last word, the place in the list.
// Without that word the picture is appended.
TEST_F(DisplayStatementsTest, CharaSetPlacesAppendsAndInserts) {
    EXPECT_EQ(run(u"charaset image/wide.png left fit true"), u"");
    // Places count from 1, so this picture goes in front of the first one. The 9 below lies past
    // the end and the -1 is no place, and both append.
    EXPECT_EQ(run(u"charaset image/narrow.png center blank false 1"), u"");
    EXPECT_EQ(run(u"charaset image/narrow.png right 5 true 9"), u"");
    EXPECT_EQ(run(u"charaset image/wide.png 7 8 true -1"), u"");
    ASSERT_EQ(charas.getCount(), 4);
    // left, center and right put the middle of the picture at 200, 400 and 600 of the 800 pixels:
    // 200 - 100 / 2 = 150, 400 - 60 / 2 = 370 and 600 - 60 / 2 = 570.
    EXPECT_EQ(charaXs(), (std::vector<int>{370, 150, 570, 7}));
    EXPECT_EQ(charas.getEntry(0).picture, chara(u"image/narrow.png"));
    // fit sets the bottom edge of the picture on that of the screen; blank places it 10 pixels
    // lower.
    EXPECT_EQ(charas.getEntry(0).y, 600 - 200 + 10);
    EXPECT_FALSE(charas.getEntry(0).visible);
    EXPECT_EQ(charas.getEntry(1).y, 300);
    EXPECT_EQ(charas.getEntry(2).y, 5);
    EXPECT_FALSE(interpreter.isWaiting());
    EXPECT_EQ(run(u"charaset image/wide.png left fit true -2"),
              u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：-2");
    EXPECT_EQ(run(u"charaset image/wide.png left fit sure"), u"bool値変換中に例外が発生しました。：sure");
    // Neither of the two rejected statements has added a picture.
    EXPECT_EQ(charas.getCount(), 4);
}

TEST_F(DisplayStatementsTest, CharaChangeKeepsTheHorizontalCentre) {
    run(u"charaset image/wide.png 100 50 true");
    run(u"charaset image/narrow.png 10 50 true");
    EXPECT_EQ(run(u"charachange 1 image/narrow.png"), u"");
    // The new picture is 40 pixels narrower, so x moves right by half of that: 100 + (100 - 60) /
    // 2 = 120.
    EXPECT_EQ(charas.getEntry(0).x, 120);
    EXPECT_EQ(charas.getEntry(0).picture, chara(u"image/narrow.png"));
    EXPECT_EQ(run(u"charachange -1 image/wide.png"), u"");
    // -1 reaches the last entry. The wider picture moves left, 10 + (60 - 100) / 2 = -10, and x is
    // not held at the screen edge. y stays at 50 although the heights differ.
    EXPECT_EQ(charas.getEntry(1).x, -10);
    EXPECT_EQ(charas.getEntry(1).y, 50);
    // The message gives the index counted from zero, so the script's 3 appears as 2.
    EXPECT_EQ(run(u"charachange 3 image/wide.png"),
              u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：2");
}

TEST_F(DisplayStatementsTest, CharaClearCountsFromOneAndMinusOneClearsAll) {
    // Both 0 and 1 remove the first picture, which leaves the one at x = 2.
    for (const char16_t* index : {u"0", u"1"}) {
        run(u"charaset image/wide.png 1 0 true");
        run(u"charaset image/narrow.png 2 0 true");
        EXPECT_EQ(run((std::u16string(u"characlear ") + index).c_str()), u"");
        EXPECT_EQ(charaXs(), (std::vector<int>{2})) << platform::toUtf8(index);
        // Here -1 empties the list, whereas for charachange it reaches the last picture.
        run(u"characlear -1");
        EXPECT_EQ(charas.getCount(), 0);
    }
    run(u"charaset image/wide.png 1 0 true");
    EXPECT_EQ(run(u"characlearall"), u"");
    EXPECT_EQ(charas.getCount(), 0);
}

TEST_F(DisplayStatementsTest, CharaVisibilityAndEffects) {
    EXPECT_EQ(run(u"charavisibleall false"), u"") << "nothing to hide";
    run(u"charaset image/wide.png 1 0 true");
    run(u"charaset image/narrow.png 2 0 true");
    EXPECT_EQ(run(u"charavisible 2 false"), u"");
    EXPECT_FALSE(charas.getEntry(1).visible);
    EXPECT_EQ(run(u"charavisibleall false"), u"");
    EXPECT_FALSE(charas.getEntry(0).visible);
    EXPECT_EQ(run(u"charavisible -1 true"), u"");
    EXPECT_TRUE(charas.getEntry(1).visible);

    // The words after the index describe the effect and may be parted by commas or blanks. Here
    // false makes the fade go out and 10 is its step.
    EXPECT_EQ(run(u"charaeffect 1 fade,false,10"), u"");
    const auto* blend = dynamic_cast<effect::DirectAlphaBlend*>(charas.getEntry(0).effect.get());
    ASSERT_NE(blend, nullptr);
    EXPECT_FALSE(blend->isIn());
    EXPECT_EQ(blend->getStep(), 10);
    EXPECT_FALSE(interpreter.isWaiting());
    // A cycle count of -1 makes the shake endless.
    EXPECT_EQ(run(u"charaeffect -1 shake 4 -1"), u"");
    const auto* shake = dynamic_cast<effect::ShakeDirectEffect*>(charas.getEntry(1).effect.get());
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->isEndless());
    EXPECT_EQ(run(u"charaeffect 1 spin 3"), u"指定のエフェクト名が見つかりません。：spin");
}

// Each statement adds one move to the queue and hides the talk area; update() then plays one move
// a frame.
TEST_F(DisplayStatementsTest, MovesAreQueuedAndOnlyCharaMoveEndWaits) {
    run(u"charaset image/wide.png 0 0 true");
    run(u"charaset image/narrow.png 100 0 true");
    for (int i = 0; i < 3; ++i) {
        // Set again on each pass, so that each move has to hide the area itself.
        talkArea.visible = true;
        EXPECT_EQ(run(u"charamove 2 4 0"), u"");
        EXPECT_FALSE(interpreter.isWaiting());
        EXPECT_FALSE(talkArea.visible);
    }
    EXPECT_EQ(run(u"charamoveend 2 4 0"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    EXPECT_EQ(charas.moves.size(), 4);
    // Starts at 1 because the call that returns true does not enter the loop body. The four moves
    // of 4 pixels take four frames and bring x from 100 to 116.
    int frames = 1;
    while (!charas.update(false)) {
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(charas.getEntry(1).x, 116);
    // Any word that contains the move's name moves.
    EXPECT_EQ(run(u"slowcharamove -1 0 3"), u"");
    // The four moves played above have left the queue, so only the new one is counted.
    EXPECT_EQ(charas.moves.size(), 1);
    EXPECT_EQ(run(u"charamove 3 1 1"),
              u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：2");
    // A negative index other than -1 is reported as written, while 3 is reported as 2.
    EXPECT_EQ(run(u"charamove -2 1 1"),
              u"ArrayIndexOutOfBoundsException::不正なインデックスを使って配列がアクセスされました：-2");
    EXPECT_EQ(run(u"charamove 1 1"), noSuchElement);
}

TEST_F(DisplayStatementsTest, ShiftEffectsAreBuiltByName) {
    talkArea.visible = true;
    // The leading v makes the blind vertical and the trailing r reverses it. false makes it go out
    // and 20 becomes the band.
    EXPECT_EQ(run(u"shifteffect vblindr black false 20"), u"");
    const auto* blind = dynamic_cast<effect::BlindEffect*>(layer.getEffect());
    ASSERT_NE(blind, nullptr);
    EXPECT_TRUE(blind->isVertical());
    EXPECT_TRUE(blind->isReverse());
    EXPECT_FALSE(blind->isIn());
    EXPECT_EQ(blind->getBand(), 20);
    EXPECT_EQ(blind->getColor().toARGB(), 0xFF000000u);
    EXPECT_TRUE(layer.holdSkip);
    EXPECT_FALSE(talkArea.visible);
    EXPECT_TRUE(interpreter.isWaiting());

    EXPECT_EQ(run(u"shifteffect fade white true 0"), u"");
    const auto* fade = dynamic_cast<effect::FadeEffect*>(layer.getEffect());
    ASSERT_NE(fade, nullptr);
    // A step of 0 selects the effect's default, 25.
    EXPECT_EQ(fade->getStep(), 25);
    EXPECT_TRUE(fade->isIn());
    EXPECT_EQ(fade->getColor().toARGB(), 0xFFFFFFFFu);

    struct Case {
        const char16_t* name;
        const std::type_info& type;
    };
    // crossblind and crossstream contain the shorter names blind and stream, yet must give their
    // own types.
    const Case cases[] = {
        {u"crossblind", typeid(effect::CrossBlindEffect)},
        {u"blind", typeid(effect::BlindEffect)},
        {u"crossstream", typeid(effect::CrossStreamEffect)},
        {u"vstreamr", typeid(effect::StreamEffect)},
        {u"alphashift", typeid(effect::AlphaShiftEffect)},
        {u"vcurtain", typeid(effect::CurtainEffect)},
        {u"non", typeid(effect::NonEffect)},
    };
    for (const Case& test : cases) {
        const auto made = StatementAnalyzer::createShiftEffect(ZString(test.name), true, 0);
        // typeid compares the exact type of the object, where dynamic_cast would also accept a
        // derived class.
        EXPECT_EQ(typeid(*made), test.type) << platform::toUtf8(test.name);
    }
    // The name is lowered before the lookup, as the message shows, and must match as a whole:
    // "fades" is not taken for "fade".
    EXPECT_EQ(run(u"shifteffect Fades black true 5"), u"指定のエフェクト名が見つかりません。：fades");
    EXPECT_EQ(run(u"shifteffect fade red true 5"), u"カラー値変換中に例外が発生しました。：red");
    EXPECT_FALSE(interpreter.isWaiting());
}

// Descriptions may use commas, blanks or colons, and the case of the name does not matter.
TEST_F(DisplayStatementsTest, PictureEffectDescriptions) {
    struct Case {
        const char16_t* description;
        bool in;
        int step;
    };
    // Without a direction the fade goes in, so "fade 20" gives in with step 20. A step of 0
    // becomes 13. With the two words swapped, as in "fade 3 false", neither is used: it goes in
    // with step 13.
    const Case blends[] = {{u"fade,true,10", true, 10}, {u"fade 20", true, 20},
                           {u"fade:false:8", false, 8}, {u"FADE false 0", false, 13},
                           {u"fade untrue 5", true, 5}, {u"fade 3 false", true, 13}};
    for (const Case& test : blends) {
        const auto made = StatementAnalyzer::createDirectEffect(ZString(test.description));
        const auto* blend = dynamic_cast<effect::DirectAlphaBlend*>(made.get());
        ASSERT_NE(blend, nullptr) << platform::toUtf8(test.description);
        EXPECT_EQ(blend->isIn(), test.in) << platform::toUtf8(test.description);
        EXPECT_EQ(blend->getStep(), test.step) << platform::toUtf8(test.description);
        EXPECT_FALSE(blend->isEndless());
    }
    const auto made = StatementAnalyzer::createDirectEffect(ZString(u"shake, 4, 3"));
    const auto* shake = dynamic_cast<effect::ShakeDirectEffect*>(made.get());
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->getAmplitude(), 4);
    EXPECT_EQ(shake->getCycles(), 3);
    // The step has no default when it is left out, not even after a direction, and a shake needs
    // both its amplitude and its cycles.
    EXPECT_EQ(messageOf([] { StatementAnalyzer::createDirectEffect(ZString(u"fade")); }), noSuchElement);
    EXPECT_EQ(messageOf([] { StatementAnalyzer::createDirectEffect(ZString(u"fade true")); }), noSuchElement);
    EXPECT_EQ(messageOf([] { StatementAnalyzer::createDirectEffect(ZString(u"shake 4")); }), noSuchElement);
}

TEST_F(DisplayStatementsTest, BackgroundsColoursPicturesAndCrossFades) {
    EXPECT_EQ(run(u"back black"), u"");
    ASSERT_NE(background.getCurrent(), nullptr);
    // As a plain background a colour is a texture one pixel wide; as the target of a cross-fade it
    // is 800 wide, as checked below.
    EXPECT_EQ(background.getCurrent()->getImageWidth(), 1);
    EXPECT_FALSE(interpreter.isWaiting());
    writePicture("image/room.png", 800, 600);
    EXPECT_EQ(run(u"backchange image/room.png fade true 50"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    ASSERT_NE(background.getSwitch(), nullptr);
    EXPECT_EQ(background.getSwitch()->getImageWidth(), 800);
    EXPECT_NE(dynamic_cast<effect::DirectAlphaBlend*>(background.getEffect()), nullptr);
    // The new picture is the switch texture while the effect runs and becomes the current one by
    // the time update() returns true.
    while (!background.update(false)) {
    }
    EXPECT_EQ(background.getCurrent()->getImageWidth(), 800);

    // The effect's description starts at its own word, not at the same text inside the file name.
    writePicture("image/fade_shake.png", 800, 600);
    EXPECT_EQ(run(u"backchange image/fade_shake.png shake 2 1"), u"");
    EXPECT_NE(dynamic_cast<effect::ShakeDirectEffect*>(background.getEffect()), nullptr);
    EXPECT_EQ(run(u"backchange white shake 2 1"), u"");
    EXPECT_EQ(background.getSwitch()->getImageWidth(), 800) << "a colour to fade to fills the screen";
    EXPECT_EQ(run(u"back null"), u"");
    EXPECT_EQ(background.getCurrent(), nullptr);
    EXPECT_EQ(run(u"back image/room.png"), u"");
    EXPECT_EQ(background.getCurrent()->getImageWidth(), 800);
    // Only the start of the message is compared, since more text may follow the exception's name.
    EXPECT_NE(run(u"back image/none.png").find(u"FileNotFoundException::"), std::u16string::npos);
    // back accepts null and clears the background, but a cross-fade needs a picture to change to
    // and raises.
    EXPECT_EQ(run(u"backchange null fade 10"),
              u"ADVBackground::fade()内で例外発生。切り替えテクスチャが存在しません。");
    EXPECT_EQ(run(u"backchange image/room.png spin 10"), u"指定のエフェクト名が見つかりません。：spin");
}

// The name is matched without regard to case. Another name raises that no effect is set, and the
// script does not wait.
TEST_F(DisplayStatementsTest, BackEffectShakesOnlyByName) {
    run(u"back black");
    EXPECT_EQ(run(u"backeffect Shake 3 2"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    const auto* shake = dynamic_cast<effect::ShakeDirectEffect*>(background.getEffect());
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->getAmplitude(), 3);
    EXPECT_EQ(run(u"backeffect wobble 3 2"), u"エフェクトが設定されていません。");
    EXPECT_FALSE(interpreter.isWaiting());
}

} // namespace
} // namespace kova::adv::test
