// The controls that the README tells a player about, checked against the keyboard device and the
// bindings of a first run (no "setting.env"): each key named there must give the button it claims.
#include "game/app/game_settings.h"
#include "graphics/input/input_keyboard.h"
#include "graphics/input/input_word.h"
#include "platform/files/test/temporary_directory.h"
#include "tests/graphics/input/scripted_input_fixture.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vesk {
namespace {

using namespace platform::input;

// The key names the README uses, as the keyboard device knows them.
const std::map<std::string, KeyCode> KEY_NAMES = {
    {"Z", DIK_Z},
    {"X", DIK_X},
    {"C", DIK_C},
    {"V", DIK_V},
    {"A", DIK_A},
    {"S", DIK_S},
    {"Right Ctrl", DIK_RCONTROL},
    {"Return", DIK_RETURN},
    {"Space", DIK_SPACE},
    {"Escape", DIK_ESCAPE},
};

// Reads the whole file in one go through its stream buffer. A file that cannot be opened gives an
// empty string instead of an error here.
std::string readReadme() {
    std::ifstream file(std::string(VESK_SOURCE_ROOT) + "/README.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Strips spaces only, not tabs or newlines: " Z " has first and last both 1, so one character is
// kept. A text of nothing but spaces finds no first character and gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The cells of each row of the table under "## Controls", the header and rule rows left out.
std::vector<std::vector<std::string>> controlsRows(const std::string& readme) {
    std::vector<std::vector<std::string>> rows;
    // Without the heading, find gives npos and substr throws std::out_of_range, so a lost section
    // fails the test.
    std::istringstream lines(readme.substr(readme.find("## Controls")));
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 is a "starts with" check. Lines before the table are
        // skipped, and the first line after it without a leading bar ends the scan, so later
        // tables are not read.
        if (line.rfind('|', 0) != 0) {
            if (inTable) {
                break;
            }
            continue;
        }
        inTable = true;
        std::vector<std::string> cells;
        // The leading bar is dropped so that it makes no empty first cell. A closing bar adds none
        // either: "| Z | a | b | attack |" gives four cells.
        std::istringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|')) {
            cells.push_back(trimmed(cell));
        }
        if (cells.front() != "key" && cells.front().rfind("---", 0) != 0) {
            rows.push_back(cells);
        }
    }
    return rows;
}

// "Z, X, ..., Escape" of the sentence that names the configuration screen's buttons.
std::vector<std::string> buttonKeyNames(const std::string& readme) {
    const std::string lead = "on the keyboard they are ";
    const auto found = readme.find(lead);
    if (found == std::string::npos) {
        return {};
    }
    const auto start = found + lead.size();
    std::string list = readme.substr(start, readme.find(", in that order", start) - start);
    // The sentence may wrap in the README, even inside a name: "Right\nCtrl" has to become "Right
    // Ctrl" to be found in KEY_NAMES.
    for (char& c : list) {
        c = c == '\n' ? ' ' : c;
    }
    std::vector<std::string> names;
    std::istringstream parts(list);
    std::string name;
    while (std::getline(parts, name, ',')) {
        names.push_back(trimmed(name));
    }
    return names;
}

class ReadmeControlsTest : public zolt::dxt::event::ScriptedInputFixture {
protected:
    void SetUp() override {
        ScriptedInputFixture::SetUp();
        ASSERT_TRUE(keyboard.setup(input.get(), &window));
    }

    // Holds down this one key and gives the word the device then reports. The earlier keys are
    // released first, or their bits would mix into the result. An unknown name records a failure
    // and gives 0, and the test goes on.
    int wordOf(const std::string& keyName) {
        script.releaseAllKeys();
        const auto found = KEY_NAMES.find(keyName);
        if (found == KEY_NAMES.end()) {
            ADD_FAILURE() << "the README names a key the test does not know: " << keyName;
            return 0;
        }
        script.press(found->second);
        return keyboard.poll();
    }

    platform::files::test::TemporaryDirectory directory;
    zolt::dxt::event::InputKeyboard keyboard;
    const std::string readme = readReadme();
};

TEST_F(ReadmeControlsTest, EachStageActionIsOnTheKeyThatHoldsItsDefaultBinding) {
    const GameSettings firstRun;
    const std::map<std::string, int> bindings = {{"attack", firstRun.attackKey},
                                                 {"jump", firstRun.jumpKey},
                                                 {"skill", firstRun.skillKey},
                                                 {"pause", firstRun.pauseKey}};
    std::map<std::string, std::string> keyOfAction;
    for (const auto& row : controlsRows(readme)) {
        ASSERT_EQ(row.size(), 4u) << row.front();
        // The fourth cell may say more after the action: "jump; more text" is cut to "jump". With
        // no space or semicolon the whole cell is taken.
        const std::string action = row[3].substr(0, row[3].find_first_of(" ;"));
        if (bindings.count(action) != 0) {
            keyOfAction[action] = row.front();
        }
    }
    for (const auto& [action, bit] : bindings) {
        // Checked before the lookup below, since operator[] would quietly insert an empty key name
        // for a missing action.
        ASSERT_EQ(keyOfAction.count(action), 1u) << "the table has no row for " << action;
        EXPECT_EQ(wordOf(keyOfAction[action]), bit) << action << " is said to be on " << keyOfAction[action];
    }
}

TEST_F(ReadmeControlsTest, TheConfigurationScreensButtonsAreNamedInTheirOrder) {
    const std::vector<std::string> names = buttonKeyNames(readme);
    ASSERT_EQ(names.size(), 10u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name stands one bit higher than the one before: the first must give INPUT_BUTTON1,
        // the tenth INPUT_BUTTON1 << 9.
        EXPECT_EQ(wordOf(names[i]), zolt::dxt::event::INPUT_BUTTON1 << i) << "Button-" << i + 1;
    }
}

} // namespace
} // namespace vesk
