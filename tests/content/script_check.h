// Checks adventure scripts as the game's script reader and statement interpreter will take them: every
// command known and its arguments well formed, picture indices valid for the pictures then shown,
// sentences that fit the talk window, and every named picture and sound present in the data tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vesk::content::test {

// The problems found, one text each naming the line; empty when the script is sound.
std::vector<std::string> checkScript(const std::vector<std::string>& lines,
                                     const std::filesystem::path& dataRoot);

struct SentenceLayout {
    int lines = 1;
    // Glyphs on the longest line, an indent included.
    int widest = 0;
};

// How a sentence text fills the talk window, laid out as the sentence display does (23 glyphs a line,
// 24 for bracketed speech, "+" breaking the line, closing punctuation hanging past a full line).
SentenceLayout layoutSentence(const std::u16string& text);

} // namespace vesk::content::test
