#include "adventure/script/statement_analyzer.h"

#include "foundation/exceptions.h"
#include "platform/system/test/manual_clock.h"
#include "platform/system/test/recording_debug_output.h"
#include "platform/unicode.h"
#include "sound/isound.h"
#include "tests/adventure/adventure_fixture.h"

#include <gtest/gtest.h>

namespace kova::adv::test {
namespace {

using anz::StatementAnalyzer;
using zolt::ZString;

class StatementAnalyzerTest : public AdventureFixture {
protected:
    StatementAnalyzerTest() {
        interpreter.setDevice(&device);
        interpreter.setSoundManager(&sounds);
        interpreter.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
    }

    // Runs the statement; the message of the framework exception it raised, or "".
    std::u16string run(const char16_t* statement) {
        interpreter.setStatement(ZString(statement));
        return messageOf([&] { interpreter.analyze(); });
    }

    // The clock and the debug output are declared before the two guards that refer to them.
    // Members are destroyed in reverse order, so the guards go first and never refer to a
    // destroyed object.
    platform::system::test::ManualClock clock;
    platform::system::test::RecordingDebugOutput debug;
    platform::ScopedBackend<platform::system::Clock> installedClock{clock};
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    StatementAnalyzer interpreter;
};

TEST(StatementParsingTest, IntegersAndPictureIndices) {
    struct Case {
        const char16_t* token;
        int integer;
        int index;
    };
    // Scripts count pictures from 1 and the index counts from 0, so a positive number loses one: 3
    // gives 2. Zero and negative numbers pass unchanged, which makes "1" and "0" both index 0 and
    // keeps -1 as -1. Leading blanks are skipped, reading stops at the first character that is no
    // digit ("7px" is 7), and a token without a number is 0.
    const Case cases[] = {{u"1", 1, 0},     {u"0", 0, 0},   {u"-1", -1, -1}, {u"3", 3, 2},
                          {u"  7px", 7, 6}, {u"abc", 0, 0}, {u"-5", -5, -5}, {u"+2", 2, 1}};
    for (const Case& test : cases) {
        EXPECT_EQ(StatementAnalyzer::parseInt(ZString(test.token)), test.integer)
            << platform::toUtf8(test.token);
        EXPECT_EQ(StatementAnalyzer::parseIndex(ZString(test.token)), test.index)
            << platform::toUtf8(test.token);
    }
}

TEST(StatementParsingTest, BoolsAndColoursAcceptTheirWordsInAnyCase) {
    EXPECT_TRUE(StatementAnalyzer::parseBool(ZString(u"TRUE")));
    EXPECT_FALSE(StatementAnalyzer::parseBool(ZString(u"False")));
    EXPECT_EQ(StatementAnalyzer::parseColor(ZString(u"Black")), 0xFF000000u);
    EXPECT_EQ(StatementAnalyzer::parseColor(ZString(u"white")), 0xFFFFFFFFu);
    // The message quotes the word in lower case, whatever its case in the script.
    EXPECT_EQ(messageOf([] { StatementAnalyzer::parseBool(ZString(u"Yes")); }),
              u"bool値変換中に例外が発生しました。：yes");
    EXPECT_EQ(messageOf([] { StatementAnalyzer::parseColor(ZString(u"Red")); }),
              u"カラー値変換中に例外が発生しました。：red");
    // messageOf gives only the text, so the type of the exception is checked with a catch of its
    // own. An exception of another type would leave the test and fail it.
    try {
        StatementAnalyzer::parseBool(ZString(u"1"));
        ADD_FAILURE() << "no exception";
    } catch (const zolt::excp::ValueFormatException&) {
    }
}

TEST(StatementParsingTest, PositionsOnTheScreen) {
    struct Case {
        const char16_t* token;
        int size;
        int position;
    };
    // On an 800 x 600 screen; a picture wider than its place starts left of the screen.
    const Case horizontal[] = {{u"left", 200, 100}, {u"center", 200, 300}, {u"right", 200, 500},
                               {u"Left", 401, -1},  {u"center", 801, -1},  {u"right", 1201, -1},
                               {u"40", 300, 40},    {u"-12", 300, -12}};
    for (const Case& test : horizontal) {
        EXPECT_EQ(StatementAnalyzer::parsePositionX(ZString(test.token), test.size, 800), test.position)
            << platform::toUtf8(test.token);
    }
    // "fit" puts the picture's lower edge on the screen's, 600 - 300 = 300, and goes negative for
    // a picture taller than the screen. "blank" lies 10 pixels lower than that.
    const Case vertical[] = {{u"blank", 300, 310}, {u"FIT", 300, 300}, {u"fit", 700, -100}, {u"25", 300, 25}};
    for (const Case& test : vertical) {
        EXPECT_EQ(StatementAnalyzer::parsePositionY(ZString(test.token), test.size, 600), test.position)
            << platform::toUtf8(test.token);
    }
    // The 3 x W / 2 of an odd width truncates before the halving.
    EXPECT_EQ(StatementAnalyzer::parsePositionX(ZString(u"right"), 0, 801), 600);
}

TEST(StatementParsingTest, TheCommandWordsAreKnownInAnyCase) {
    for (const char16_t* statement :
         {u"end", u"Sentence null $a$ small false false", u"shifteffect:fade,black", u"linkfrom here",
          u"mycharamove 1 4 0", u"  break"}) {
        EXPECT_TRUE(StatementAnalyzer::isCommand(ZString(statement))) << platform::toUtf8(statement);
    }
    // The whole first word must match, so "ends" is not "end", and a parenthesis does not separate
    // words. Without any word the answer is false, whereas analyze raises for such a statement.
    for (const char16_t* statement : {u"fanfare 3", u"ends", u"sentence(null)", u"", u" , :"}) {
        EXPECT_FALSE(StatementAnalyzer::isCommand(ZString(statement))) << platform::toUtf8(statement);
    }
}

TEST_F(StatementAnalyzerTest, EveryStatementIsPrintedAndAnEmptyOneRaises) {
    // An unknown command is passed over without an exception and without waiting.
    EXPECT_EQ(run(u"unknown words here"), u"");
    EXPECT_FALSE(interpreter.isWaiting());
    EXPECT_EQ(run(u" ,: "), u"NoSuchElementException::値が取得できません。");
    EXPECT_EQ(run(u"break"), u"");
    // The statement of separators is in the output although it raised, so printing comes before
    // the command word is taken. The text is printed as given, with a line break added.
    EXPECT_EQ(debug.written(), u"unknown words here\n ,: \nbreak\n");
}

TEST_F(StatementAnalyzerTest, BreakAndEndWaitAndTheFlagsLastOneStatement) {
    EXPECT_EQ(run(u"break"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    EXPECT_FALSE(interpreter.isEnded());
    EXPECT_EQ(run(u"end"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    EXPECT_TRUE(interpreter.isEnded());
    // A statement that sets neither flag shows that both are cleared for each new one. The colon
    // separates the argument just as a blank does.
    EXPECT_EQ(run(u"wait:0"), u"");
    EXPECT_FALSE(interpreter.isWaiting());
    EXPECT_FALSE(interpreter.isEnded());
}

TEST_F(StatementAnalyzerTest, WaitBlocksForItsMillisecondsAndNeverForANegativeTime) {
    for (const char16_t* statement : {u"wait 250", u"wait -1", u"wait soon", u"wait,40"}) {
        EXPECT_EQ(run(statement), u"");
        // The delay passes inside analyze, so the statement does not leave the interpreter waiting
        // as "break" does.
        EXPECT_FALSE(interpreter.isWaiting());
    }
    // The sleep takes an unsigned number, in which -1 would be 4294967295 milliseconds, so
    // negative times become 0. "soon" has no digits and also gives 0.
    EXPECT_EQ(clock.sleeps(), (std::vector<std::uint32_t>{250, 0, 0, 40}));
    EXPECT_EQ(run(u"wait"), u"NoSuchElementException::値が取得できません。");
}

TEST_F(StatementAnalyzerTest, LinkToSkipsUpToItsLinkFrom) {
    EXPECT_EQ(run(u"linkto here"), u"");
    EXPECT_TRUE(interpreter.isSeeking());
    EXPECT_EQ(interpreter.getSoughtLabel(), u"here");
    // While a label is sought, nothing but its own "linkfrom" has an effect. Another label does
    // not end the search, and a second "linkto" does not replace the label.
    for (const char16_t* skipped : {u"break", u"end", u"wait 100", u"linkfrom there", u"linkto there"}) {
        EXPECT_EQ(run(skipped), u"");
        EXPECT_FALSE(interpreter.isWaiting()) << platform::toUtf8(skipped);
        EXPECT_FALSE(interpreter.isEnded());
        EXPECT_TRUE(interpreter.isSeeking());
    }
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_EQ(interpreter.getSoughtLabel(), u"here");
    EXPECT_EQ(run(u"linkfrom here"), u"");
    EXPECT_FALSE(interpreter.isSeeking());
    EXPECT_EQ(interpreter.getSoughtLabel(), u"");
    // With no search under way, a "linkfrom" does nothing, and the "break" after it takes effect
    // again.
    EXPECT_EQ(run(u"linkfrom here"), u"");
    EXPECT_EQ(run(u"break"), u"");
    EXPECT_TRUE(interpreter.isWaiting());
    // Skipped statements are printed all the same.
    EXPECT_NE(debug.written().find(u"wait 100\n"), std::u16string::npos);
}

TEST_F(StatementAnalyzerTest, MusicAndSoundEffectsComeFromTheCaches) {
    writeSound("sound/theme.wav");
    writeSound("sound/other.wav");
    writeSound("sound/hit.wav");
    // The sounds are put into the caches by hand, since the interpreter only looks names up there
    // and loads nothing itself.
    zolt::sound::ISound* theme = sounds.getBGM(u"sound/theme.wav");
    zolt::sound::ISound* other = sounds.getBGM(u"sound/other.wav");
    zolt::sound::ISound* hit = sounds.getSE(u"sound/hit.wav");
    bgmCache.insert(u"sound/theme.wav", theme);
    bgmCache.insert(u"sound/other.wav", other);
    seCache.insert(u"sound/hit.wav", hit);

    // Stopping before anything was started does nothing.
    EXPECT_EQ(run(u"bgm stop"), u"");
    EXPECT_EQ(run(u"se stop"), u"");
    EXPECT_EQ(run(u"bgm sound/theme.wav"), u"");
    EXPECT_EQ(interpreter.getCurrentMusic(), theme);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(theme->isLoop());
    // Starting other music stops the piece that was playing, so only one sounds at a time.
    EXPECT_EQ(run(u"bgm sound/other.wav"), u"");
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(run(u"bgm stop"), u"");
    EXPECT_FALSE(other->isPlaying());

    EXPECT_EQ(run(u"se sound/hit.wav"), u"");
    EXPECT_EQ(interpreter.getLastSoundEffect(), hit);
    EXPECT_TRUE(hit->isPlaying());
    // Music loops, a sound effect plays once.
    EXPECT_FALSE(hit->isLoop());
    EXPECT_EQ(run(u"se stop"), u"");
    EXPECT_FALSE(hit->isPlaying());

    // A name that the reader did not load plays nothing.
    EXPECT_EQ(run(u"bgm (sound/theme.wav)"), u"");
    // The parentheses belong to the name, so the lookup misses. A miss clears the current music,
    // but a missed sound effect leaves the last one in place, even after it was stopped.
    EXPECT_EQ(interpreter.getCurrentMusic(), nullptr);
    EXPECT_EQ(run(u"se sound/none.wav"), u"");
    EXPECT_EQ(interpreter.getLastSoundEffect(), hit);
    EXPECT_FALSE(interpreter.isWaiting());

    // A reset forgets both sounds.
    interpreter.reset();
    EXPECT_EQ(interpreter.getLastSoundEffect(), nullptr);
    EXPECT_EQ(interpreter.getCurrentMusic(), nullptr);
}

} // namespace
} // namespace kova::adv::test
