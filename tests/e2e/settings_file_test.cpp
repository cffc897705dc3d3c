/*
 * Writes small settings files byte by byte into a temporary directory and checks what
 * checkSettingsFile and settingValue make of them. line() encodes one record, and the fixture's
 * check() writes the joined records to "setting.env" and passes on the earliest write time to
 * accept. Broken files run through one parameterized test, which asks only that they are refused,
 * not for what reason.
 */
#include "tests/e2e/settings_file.h"

#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <chrono>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// One byte-file line: the 32-bit little-endian count, then the text as UTF-16LE.
std::string line(const std::string& text) {
    // "[SCREEN] = 0" has 12 characters, so it becomes 0C 00 00 00 and 24 bytes of text, 28 in all.
    std::string bytes;
    const auto count = static_cast<std::uint32_t>(text.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((count >> shift) & 0xFF));
    }
    // A zero high byte gives correct UTF-16LE only for ASCII, so the test texts must stay within
    // it.
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileCheck check(const std::string& bytes, std::filesystem::file_time_type notBefore) {
        directory.writeFile("setting.env", bytes);
        return checkSettingsFile(directory.path() / "setting.env", notBefore);
    }
    // The second of slack allows for file times coarser than the clock, which could make a file
    // just written look older than the moment before it.
    static std::filesystem::file_time_type aMomentAgo() {
        return std::filesystem::file_time_type::clock::now() - 1s;
    }

    // GoogleTest builds a new fixture for each test, so no test relies on a file another one
    // wrote.
    platform::files::test::TemporaryDirectory directory;
};

TEST_F(SettingsFileTest, AFreshFileOfSettingLinesIsWritten) {
    const SettingsFileCheck result = check(line("[LEVEL] = 131073") + line("[SCREEN] = 0"), aMomentAgo());
    EXPECT_TRUE(result.written) << result.description;
    EXPECT_NE(result.description.find("2 settings: LEVEL, SCREEN"), std::string::npos) << result.description;
}

// A limit 10 s ahead makes the file just written count as too old, with no need to wait or to
// change its time.
TEST_F(SettingsFileTest, AFileOlderThanTheAnswerWasNotWrittenAtTheExit) {
    const auto later = std::filesystem::file_time_type::clock::now() + 10s;
    const SettingsFileCheck result = check(line("[SCREEN] = 0"), later);
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.description.find("not written at the exit"), std::string::npos) << result.description;
}

TEST_F(SettingsFileTest, AMissingFileIsReported) {
    const SettingsFileCheck result = checkSettingsFile(directory.path() / "setting.env", aMomentAgo());
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.description.find("missing"), std::string::npos) << result.description;
}

struct BrokenFile {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name instead of
// its raw bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

class BrokenSettingsFileTest : public SettingsFileTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSettingsFileTest, IsNotTakenForWrittenSettings) {
    const SettingsFileCheck result = check(GetParam().bytes, aMomentAgo());
    EXPECT_FALSE(result.written) << result.description;
}

// The cut at 9 bytes leaves the whole count and two and a half of 12 characters; the lone "\x02"
// is one byte of a second count. FF FF FF 7F announces 2147483647 characters with none following.
// In the plain text, "[SCR" stands where the count belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsFileTest,
    ::testing::Values(BrokenFile{"empty", ""},
                      BrokenFile{"cut_inside_a_line", line("[SCREEN] = 0").substr(0, 9)},
                      BrokenFile{"cut_inside_a_count", line("[SCREEN] = 0") + "\x02"},
                      BrokenFile{"not_a_setting_line", line("[SCREEN] = 0") + line("SCREEN 0")},
                      BrokenFile{"a_count_past_the_end", std::string("\xFF\xFF\xFF\x7F", 4)},
                      BrokenFile{"plain_text", "[SCREEN] = 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, AValueIsFoundByItsWholeKey) {
    directory.writeFile("setting.env",
                        line("[VOLUMEse] = 85") + line("[VOLUMEsex] = 1") + line("[LEVEL] = 11"));
    const auto path = directory.path() / "setting.env";
    EXPECT_EQ(settingValue(path, "VOLUMEse"), "85");
    EXPECT_EQ(settingValue(path, "LEVEL"), "11");
    EXPECT_EQ(settingValue(path, "VOLUME"), std::nullopt) << "a key is not matched by its start";
    EXPECT_EQ(settingValue(directory.path() / "missing.env", "LEVEL"), std::nullopt);
}

} // namespace
} // namespace e2e
