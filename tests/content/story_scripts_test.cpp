// The prologue and epilogue as the content build writes them: byte files that hold the sources' lines,
// and scripts whose statements the game can run, naming only pictures and sounds the build makes.
#include "script_check.h"

#include "content/tools/encoding/data_file.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

using namespace vesk::content;
using vesk::content::test::checkScript;
using vesk::content::test::checkScriptLines;

// The VESK_DATA_ROOT macro sets this when the test is compiled, and the tests below take the built
// scripts and pictures from under it, so the content has to be built before they run.
const std::filesystem::path dataRoot = VESK_DATA_ROOT;

// The lines of a script byte file: a plain 32-bit count, then UTF-16LE units XORed with the line key.
std::vector<std::string> readScriptLines(const std::filesystem::path& path) {
    // The file is read whole, and each pass of the loop below takes one line: four count bytes,
    // low byte first, then two bytes per unit. A line of 3 units therefore fills 4 + 6 = 10 bytes.
    const Bytes bytes = readDataFile(path);
    // Only the low byte of the build's key is used, the same one for every byte of text; the
    // counts are read without it.
    const auto key = static_cast<std::uint8_t>(VESK_DATA_KEY & 0xFF);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        const std::size_t count = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
        at += 4;
        // The count is in units, hence the doubling. Checking it before the inner loop keeps a
        // wrong count or key from indexing past the end. ADD_FAILURE is used because gtest's
        // ASSERT macros cannot be used in a function that returns a value; the lines read so far
        // are still returned.
        if (at + 2 * count > bytes.size()) {
            ADD_FAILURE() << path << ": a line runs past the end of the file";
            break;
        }
        std::u16string line;
        for (std::size_t i = 0; i < count; ++i, at += 2) {
            // Both bytes are XORed before they are joined, low byte first. With a key byte of
            // 0x10, the bytes 0x51 0x10 give 0x0041, the letter A.
            line.push_back(static_cast<char16_t>((bytes[at] ^ key) | (bytes[at + 1] ^ key) << 8));
        }
        lines.push_back(::platform::toUtf8(line));
    }
    return lines;
}

std::vector<std::string> readSourceLines(const std::filesystem::path& path) {
    std::istringstream text(readTextFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // The carriage return has to go before the test for emptiness, or a blank line of a file
        // with CRLF endings would count as a line of script.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        // Blank lines are dropped here, so the comparison with the built file holds only if the
        // build leaves them out too. Spaces within or around a line are kept and compared.
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Each problem starts on a new line of its own, and no problems give an empty text, so the result
// can be appended to any failure message.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += "\n  " + problem;
    }
    return text;
}

TEST(StoryScripts, TheBuildWritesEachSourceLineAsItIs) {
    for (const char* name : {"prolog", "epilogue"}) {
        const auto built = readScriptLines(dataRoot / "script" / (std::string(name) + ".dat"));
        const auto source = readSourceLines(std::filesystem::path(VESK_CONTENT_SOURCE_DIR) / "scripts" /
                                            (std::string(name) + ".txt"));
        EXPECT_EQ(built, source) << name;
        // Two empty lists would compare equal, so this bound keeps a build that wrote nothing from
        // an empty source from passing.
        EXPECT_GT(built.size(), 20u) << name << ": a few scenes";
    }
}

TEST(StoryScripts, EveryStatementRunsAndEveryNamedFileIsBuilt) {
    for (const char* name : {"prolog", "epilogue"}) {
        const std::vector<std::string> problems =
            checkScript(dataRoot / "script" / (std::string(name) + ".dat"), dataRoot);
        EXPECT_EQ(problems, std::vector<std::string>{}) << name << joined(problems);
    }
}

TEST(StoryScripts, TheTalkWindowIsBuiltAtTheScreensWidth) {
    const Bytes window = readDataFile(dataRoot / "image" / "talk_area.ztx");
    // An assertion rather than an expectation: it ends the test on a short file before the bytes
    // at 5 and 6 are read.
    ASSERT_GE(window.size(), 17u);
    // The width is held low byte first: 800 is 0x0320, so the bytes are 0x20 and then 0x03.
    EXPECT_EQ(window[5] | window[6] << 8, 800);
}

// Faults the check must catch, each in a script that is otherwise sound.
TEST(StoryScripts, TheCheckFindsFaultyStatements) {
    // Puts one picture on the stage for the statements that address it. They count pictures from 1
    // while the engine's message counts from 0, so with this one standing, picture 2 is reported
    // as index 1.
    const std::string standing = "charaset image/adv_kaya_smile.ztx left blank true";
    const struct {
        std::vector<std::string> lines;
        const char* problem;
    } cases[] = {
        {{"shifteffect wipe black true 0"}, "指定のエフェクト名が見つかりません。：wipe"},
        {{"shifteffect fade grey true 0"}, "カラー値変換中に例外が発生しました。：grey"},
        {{"charachange 1 image/adv_kaya_smile.ztx"}, "不正なインデックスを使って配列がアクセスされました：0"},
        {{standing, "charaeffect 2 fade true 15"}, "不正なインデックスを使って配列がアクセスされました：1"},
        {{standing, "charaeffect 1 fade false 15", "break", "characlear 1", standing}, "faded out"},
        {{standing, "charaeffect 1 fade false 15", "break", "charavisible 1 false", "charavisible 1 true"},
         "faded out"},
        {{standing, "charaeffect 1 glow 3"}, "指定のエフェクト名が見つかりません。：glow"},
        {{"bgm sound/nothing.mid"}, "the reader stops: FileNotFoundException"},
        {{"back image/talk_area.ztx"}, "wrong size"},
        {{"face image/adv_kaya_smile.png"}, "フェイスファイルが存在しません。：image/adv_kaya_smile.png"},
        {{"Back black"}, "capital letters"},
        {{"sentence null $" + std::string(80 * 3, 'a') + "$ normal true false"}, "3行に収まりません"},
        {{"sentence null $a++b$ normal true false"}, "line 2 of the text is empty"},
        {{"sentence null $" + std::string(17, 'a') + "$ big true false"}, "runs off the screen"},
        {{"sentence null $a$ normal yes false"}, "the game shows the box"},
        {{"sentence $a$ normal true false"}, "speaker's name"},
        {{"charaset (image/adv_kaya_smile.ztx) left blank true"}, "did not load"},
        {{"backeffect fade 3 2"}, "エフェクトが設定されていません。"},
        {{"linkto later"}, "no \"linkfrom\""},
        {{"fanfare"}, "no command"},
        {{"wait"}, "NoSuchElementException"},
        {{" "}, "the reader stops"},
        {{"end", "break"}, "left for its next visit"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = c.lines;
        // Added to every case so that a missing end is not among the problems found. The case that
        // has its own "end" thereby becomes end, break, end.
        lines.push_back("end");
        const std::vector<std::string> problems = checkScriptLines(lines, dataRoot);
        // One problem containing the expected text is enough; a faulty statement may lead to
        // further problems, which are not held against the case.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.lines.back() << ": expected \"" << c.problem << "\"" << joined(problems);
    }
    // The only script here without the added "end". Exactly one problem also shows that "break" by
    // itself raises none.
    EXPECT_EQ(checkScriptLines({"break"}, dataRoot).size(), 1u) << "no end";
}

// Statements the game takes as the content writes them, which the check must let pass.
TEST(StoryScripts, TheCheckPassesSoundStatements) {
    // The picture for the first script, which fades it out and brings it back with a second fade.
    // That is allowed, unlike the faulty cases above, where a faded picture is shown again by
    // "charaset" or "charavisible".
    const std::string standing = "charaset image/adv_kaya_smile.ztx left blank true";
    const std::vector<std::vector<std::string>> scripts = {
        {standing, "charaeffect 1 fade false 15", "break", "charaeffect 1 fade true 15", "break"},
        {"charaset image/adv_kaya_smile.ztx left blank false", "charaeffect -1 fade true 20", "break"},
        {"back image/adv_forest_edge.ztx", "backchange image/adv_room_night.ztx fade true 30"},
        {"sentence kaya $「あ+い」$ big false true", "sentence null plain normal false false"},
        {"linkto later", "wait 10", "linkfrom later"},
    };
    // Taken by value, since "end" is appended to each script and the list itself is const.
    for (std::vector<std::string> lines : scripts) {
        lines.push_back("end");
        const std::vector<std::string> problems = checkScriptLines(lines, dataRoot);
        EXPECT_EQ(problems, std::vector<std::string>{}) << lines.front() << joined(problems);
    }
}

} // namespace
