/*
 * Exercises the script reader on files written under the fixture's directory and compares the
 * queued lines, the cached resources and the text of the exception raised. A test writes a script,
 * calls read, which sets the path and then analyzes it, and then drains the queue to see what
 * arrived. The reader writes into a queue and caches that outlive one read, so results of an
 * earlier read stay visible within a test until they are drained.
 */
#include "adventure/script/script_analyzer.h"

#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "graphics/draw/texture.h"
#include "platform/files/test/open_fifo.h"
#include "platform/unicode.h"
#include "tests/adventure/adventure_fixture.h"

#include <gtest/gtest.h>

namespace kova::adv::test {
namespace {

using Lines = std::vector<std::u16string>;

class ScriptAnalyzerTest : public AdventureFixture {
protected:
    // The reader works on the addresses of the fixture's caches and of the queue below, so the
    // tests can look directly at what it stored. The body runs after all members are constructed,
    // including the queue, which is declared after the reader.
    ScriptAnalyzerTest() {
        reader.setDevice(&device);
        reader.setSoundManager(&sounds);
        reader.setCaches(&faceCache, &charaCache, &seCache, &bgmCache);
        reader.setStatementQueue(&queue);
    }

    // Reads the script; the message of the framework exception it raised, or "".
    std::u16string read(const char16_t* path) {
        // Set again on every call, even for the same path, because the existence of the file is
        // decided here. The call stands outside messageOf, so only what analyze raises is turned
        // into text.
        reader.setScriptFile(path);
        return messageOf([&] { reader.analyze(); });
    }

    anz::ScriptAnalyzer reader;
    anz::StatementQueue queue;
};

TEST_F(ScriptAnalyzerTest, QueuesEveryNonEmptyLineLowerCased) {
    // Lower-casing also reaches the text between the dollar signs. Of the third line only "Abc"
    // changes, as the full-width capitals are kept. The closing "end" is missing from the result
    // because the line of blanks stops the read before it.
    writeScript("script/prolog.dat", {u"SENTENCE Kaya $Hello, World$ Big TRUE false", u"",
                                      u"Ｆｕｌｌ ＷＩＤＴＨ Abc", u"  ", u"end"});
    // The line of blanks is queued (it is not empty) and then has no command word.
    EXPECT_EQ(read(u"script/prolog.dat"), u"NoSuchElementException::値が取得できません。");
    EXPECT_EQ(drain(queue),
              (Lines{u"sentence kaya $hello, world$ big true false", u"Ｆｕｌｌ ＷＩＤＴＨ abc", u"  "}));

    // Six lines go in and three come out: the empty ones are dropped, while "end" is queued like
    // any other statement.
    writeScript("script/plain.dat", {u"BGM stop", u"", u"", u"Break", u"END", u""});
    EXPECT_EQ(read(u"script/plain.dat"), u"");
    EXPECT_EQ(drain(queue), (Lines{u"bgm stop", u"break", u"end"}));
}

TEST_F(ScriptAnalyzerTest, AnEmptyScriptQueuesNothing) {
    // A file of no bytes has not even a line count, and still reads as a script without lines
    // instead of raising.
    writeFile("script/empty.dat", "");
    // A byte file that ends with an empty line ends with that line's count.
    writeScript("script/blank.dat", {u"", u"", u""});
    writeFile("script/blank.txt", "\n\n");
    for (const char16_t* path : {u"script/empty.dat", u"script/blank.dat", u"script/blank.txt"}) {
        EXPECT_EQ(read(path), u"");
        EXPECT_TRUE(queue.empty());
    }
}

TEST_F(ScriptAnalyzerTest, AppendsBehindLinesAlreadyQueued) {
    // The reader does not clear the queue, so one line from before and one "break" from each of
    // two reads make three.
    queue.push(zolt::ZString(u"left over"));
    writeScript("script/prolog.dat", {u"break"});
    EXPECT_EQ(read(u"script/prolog.dat"), u"");
    EXPECT_EQ(read(u"script/prolog.dat"), u"");
    EXPECT_EQ(drain(queue), (Lines{u"left over", u"break", u"break"}));
}

TEST_F(ScriptAnalyzerTest, ReadsTextScriptsAndExtensionsInCapitals) {
    // "こんにちは" in the Japanese multibyte encoding.
    writeFile("script/plain.txt", "Sentence null Hi small false false\nWAIT 10\n\nsentence Kaya "
                                  "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"
                                  " big true true\nend");
    // The ten bytes of the multibyte text become five characters. Five lines give four statements,
    // as the empty one is dropped, and the last is read although no line break follows it.
    EXPECT_EQ(read(u"script/plain.txt"), u"");
    EXPECT_EQ(drain(queue), (Lines{u"sentence null hi small false false", u"wait 10",
                                   u"sentence kaya こんにちは big true true", u"end"}));

    // The extension is matched without regard to case, so this file is read in the same form as a
    // ".dat" one.
    writeScript("script/LOUD.DAT", {u"Break"});
    EXPECT_EQ(read(u"script/LOUD.DAT"), u"");
    EXPECT_EQ(drain(queue), (Lines{u"break"}));
}

TEST_F(ScriptAnalyzerTest, RefusesMissingScriptsAndOtherExtensions) {
    EXPECT_EQ(
        read(u"script/missing.dat"),
        u"FileNotFoundException::ファイルが見つかりませんでした。\n：ファイルが存在しません。：missing.dat");
    // The refusal names the file in lower case and without its folder. The content is a valid
    // statement, so the queue would not stay empty if the file were read after all.
    writeFile("script/Prolog.Bin", "break\n");
    EXPECT_EQ(read(u"script/Prolog.Bin"), u"ファイルが対応していません。：prolog.bin");
    writeFile("script/noextension", "break\n");
    EXPECT_EQ(read(u"script/noextension"), u"ファイルが対応していません。：noextension");
    EXPECT_TRUE(queue.empty());
}

TEST_F(ScriptAnalyzerTest, TheExistenceTestIsMadeWhenThePathIsSet) {
    // The file does not exist yet at this point. The failed test is remembered, so analyze raises
    // although the script has been written by then; setting the path again in read repeats the
    // test and succeeds.
    reader.setScriptFile(u"script/late.dat");
    writeScript("script/late.dat", {u"break"});
    EXPECT_NE(messageOf([&] { reader.analyze(); }), u"");
    EXPECT_EQ(read(u"script/late.dat"), u"");
}

TEST_F(ScriptAnalyzerTest, AWrongKeyOrADamagedFileGivesAnErrorNotACrash) {
    writeScript("script/prolog.dat", {u"break"});
    // The script was written before the key changes. A wrong key is not detected: the read raises
    // nothing and still yields one line, but with other text.
    zolt::security::PasswordStore::setPassword("dat", 0x100);
    EXPECT_EQ(read(u"script/prolog.dat"), u"");
    const Lines garbled = drain(queue);
    ASSERT_EQ(garbled.size(), 1u);
    EXPECT_NE(garbled[0], u"break");
    // The key is set through a static call and stays in force until it is replaced. With the right
    // one back, the next failure comes from the damaged count alone.
    zolt::security::PasswordStore::setPassword("dat", scriptKey);

    // A count that the rest of the file cannot hold.
    writeFile("script/damaged.dat", std::string("\x05\x00\x00\x00\x40\x00", 6));
    // This message carries the full path, where the one for a missing script shows the file name
    // only.
    EXPECT_EQ(read(u"script/damaged.dat"), u"IOException::ファイル入出力の際に何か失敗しました。：" +
                                               (directory.path() / "script/damaged.dat").u16string());
    EXPECT_TRUE(queue.empty());
}

// A folder or a FIFO as a script is refused with its full path and what it is; a FIFO is never read.
TEST_F(ScriptAnalyzerTest, AFolderOrAFifoAsAScriptIsRefusedWithTheReason) {
    std::filesystem::create_directories(directory.path() / "script/folder.dat");
    const platform::files::test::OpenFifo fifo(directory.path() / "script/prolog.dat");
    ASSERT_TRUE(fifo.ready());
    const struct {
        const char16_t* path;
        const char16_t* reason;
    } cases[] = {
        {u"script/folder.dat", u"：ファイルではなくフォルダです。"},
        {u"script/prolog.dat", u"：通常のファイルではありません。"},
    };
    for (const auto& c : cases) {
        const std::u16string shown = (directory.path() / c.path).u16string() + c.reason;
        // The expected text comes from the exception class itself, so its fixed opening words need
        // not be repeated here.
        EXPECT_EQ(read(c.path), zolt::excp::FileNotFoundException(shown.c_str()).getMessage());
        EXPECT_TRUE(queue.empty());
    }
}

TEST_F(ScriptAnalyzerTest, LoadsEachNamedResourceOnce) {
    writeSound("sound/theme.wav");
    writeSound("sound/hit.wav");
    writePicture("image/face.png", 8, 8);
    writePicture("image/kaya.png", 20, 40);
    writePicture("image/kaya2.png", 30, 40);
    writeScript("script/prolog.dat", {u"bgm sound/theme.wav", u"BGM Sound/Theme.WAV", u"se sound/hit.wav",
                                      u"se stop", u"bgm stop", u"face image/face.png", u"face null",
                                      u"face(image/face.png)", u"charaset image/kaya.png left fit true",
                                      u"charaset null center fit true", u"charachange 1 image/kaya2.png",
                                      u"charachange 1 image/kaya.png", u"back image/missing.png"});
    EXPECT_EQ(read(u"script/prolog.dat"), u"");
    // All 13 lines are queued, including those that load nothing: "stop" and "null" name no
    // resource, and the missing picture of "back" raises no error at this stage.
    EXPECT_EQ(queue.size(), 13);
    EXPECT_EQ(bgmCache.size(), 1);
    EXPECT_EQ(seCache.size(), 1);
    // The line is lower-cased before its resource is looked up, so "Sound/Theme.WAV" finds this
    // same entry and adds no second one.
    EXPECT_TRUE(bgmCache.contains(u"sound/theme.wav"));
    EXPECT_TRUE(seCache.contains(u"sound/hit.wav"));
    EXPECT_EQ(faceCache.size(), 1);
    ASSERT_TRUE(faceCache.contains(u"image/face.png"));
    EXPECT_EQ(faceCache.find(u"image/face.png")->getImageWidth(), 8);
    EXPECT_EQ(charaCache.size(), 2);
    ASSERT_TRUE(charaCache.contains(u"image/kaya2.png"));
    // The width tells the two figures apart: 30 belongs to kaya2.png, 20 to kaya.png.
    EXPECT_EQ(charaCache.find(u"image/kaya2.png")->getImageWidth(), 30);
    // One decode each for face.png, kaya.png and kaya2.png; naming kaya.png a second time is
    // answered from the cache.
    EXPECT_EQ(script.callsOf("decodeImage").size(), 3u);
}

TEST_F(ScriptAnalyzerTest, AMissingResourceEndsTheReadWithItsText) {
    writePicture("image/face.png", 8, 8);
    struct Case {
        const char16_t* line;
        std::u16string message;
    };
    const std::u16string missing = u"FileNotFoundException::ファイルが見つかりませんでした。\n：";
    const Case cases[] = {
        {u"face image/none.png", missing + u"フェイスファイルが存在しません。：image/none.png"},
        {u"charaset image/none.png left fit true",
         missing + u"立ち絵ファイルが存在しません。：image/none.png"},
        {u"bgm sound/theme.txt", missing + u"BGMファイルが存在しません。：sound/theme.txt"},
        {u"se sound/hit", missing + u"SEファイルが存在しません。：sound/hit"},
        {u"bgm", u"NoSuchElementException::値が取得できません。"},
        {u"charachange 1", u"NoSuchElementException::値が取得できません。"},
    };
    // The caches are not emptied between the cases, so face.png stays loaded from the first pass
    // on.
    for (const Case& test : cases) {
        writeScript("script/prolog.dat", {u"face image/face.png", test.line, u"break"});
        // Only the beginning is compared, so further text after the expected part is accepted. A
        // message shorter than expected still fails.
        EXPECT_EQ(read(u"script/prolog.dat").substr(0, test.message.size()), test.message)
            << platform::toUtf8(test.line);
        // The failing line is queued; nothing after it is read; what was loaded stays.
        EXPECT_EQ(drain(queue), (Lines{u"face image/face.png", test.line}));
        EXPECT_TRUE(faceCache.contains(u"image/face.png"));
    }
    // charachange leaves the existence test to the texture loader.
    writeScript("script/prolog.dat", {u"charachange 1 image/none.png"});
    // The exception's name may stand anywhere in the text here, not just at its start. The failed
    // load must leave no entry behind.
    EXPECT_NE(read(u"script/prolog.dat").find(u"FileNotFoundException::"), std::u16string::npos);
    EXPECT_EQ(charaCache.size(), 0);
}

} // namespace
} // namespace kova::adv::test
