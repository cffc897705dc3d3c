/*
 * Checks a game script the way the interpreter would play it and returns a list of problems
 * instead of stopping at the first. Each line goes through statement, which checks it as text,
 * splits it into words and hands them to command, where the arguments are checked. Along the way
 * the checker keeps a model of the scene: the standing pictures in order, the textures faded out,
 * and the label a jump is looking for. Later lines are judged against that model, so lines must be
 * fed in script order. Files named by a script are looked up under the data root, and
 * layoutSentence works out how a spoken text breaks into lines.
 */
#include "script_check.h"

#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>

namespace vesk::content::test {

namespace {

// Runs of delimiters count as one and those at the ends are dropped, so no token is empty: "bgm:
// stop" gives "bgm" and "stop". A text of delimiters alone gives no tokens.
std::vector<std::string> split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> tokens;
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        // For the last token end is npos; the count is then far too large, and substr cuts it at
        // the end of the text.
        tokens.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

// Accepts digits with an optional leading minus. An empty token or a lone "-" is refused, and the
// limit of nine characters keeps the value within an int, so stoi cannot throw: the largest is
// 999999999.
std::optional<int> integer(const std::string& token) {
    const std::size_t digits = token.starts_with('-') ? 1 : 0;
    if (token.size() == digits || token.find_first_not_of("0123456789", digits) != std::string::npos ||
        token.size() > 9) {
        return std::nullopt;
    }
    return std::stoi(token);
}

bool isBool(const std::string& token) {
    return token == "true" || token == "false";
}
bool isColour(const std::string& token) {
    return token == "black" || token == "white";
}

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The fourth byte is shifted as an unsigned value, because 0x80 or more moved up by 24 bits does
// not fit a signed int.
std::int32_t little32(const unsigned char* bytes) {
    return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Width and height from the plain header of a packed image (version, flags, width, height, size).
std::optional<ImageSize> packedImageSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // One version byte and four 4-byte fields make 17 bytes, which puts the width at offset 5 and
    // the height at 9. A file that is missing or shorter gives no size.
    unsigned char header[17];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    return ImageSize{little32(header + 5), little32(header + 9)};
}

// Tells expectPicture which size limit applies, as the same file types serve all three places.
enum class PictureUse { background, standing, face };

// Big glyphs are 36 pixels; the text starts 200 pixels from the left of an 800-pixel screen.
constexpr int bigGlyph = 36;
// 800 - 200 = 600 pixels are left for text, so 16 big glyphs fit (576) and 17 do not (612).
constexpr int textWidth = 600;

// Holds the state of one pass through one script. Nothing resets it between calls of check, so a
// second script needs a new checker.
class ScriptChecker {
public:
    explicit ScriptChecker(std::filesystem::path root) : dataRoot(std::move(root)) {}

    std::vector<std::string> check(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            ++lineNumber;
            statement(line);
        }
        if (lines.empty() || split(lines.back(), ": ,").front() != "end") {
            problem("the script does not finish with \"end\"");
        }
        // A label still here was jumped to and not met again, so the lines after its "linkto" were
        // passed over to the end.
        for (const std::string& label : soughtLabels) {
            problem("\"linkto " + label + "\" has no \"linkfrom\" after it");
        }
        return problems;
    }

private:
    using Tokens = std::vector<std::string>;

    std::filesystem::path dataRoot;
    std::vector<std::string> problems;
    int lineNumber = 0;
    std::string currentLine;
    // The textures of the standing pictures shown, in display order, and those faded out to nothing.
    std::vector<std::string> pictures;
    // Keyed by texture, not by place in the row, so an entry outlives clearing or replacing the
    // picture and applies again when the same file is shown later. It goes when a picture with
    // that texture is faded back in.
    std::set<std::string> fadedOut;
    // While this is not empty, commands are skipped. As a "linkto" is itself skipped then, it
    // holds one label at most.
    std::set<std::string> soughtLabels;

    void problem(const std::string& text) {
        problems.push_back("line " + std::to_string(lineNumber) + " \"" + currentLine + "\": " + text);
    }

    void statement(const std::string& line) {
        currentLine = line;
        // The limit counts UTF-16 units, not bytes: a kana takes three bytes in the script's UTF-8
        // but counts once here.
        if (platform::fromUtf8(line).size() >= 1024) {
            problem("the line is too long to be read");
        }
        if (std::any_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            problem("capital letters are lower-cased when the script is read");
        }
        const Tokens tokens = split(line, ": ,");
        if (tokens.empty()) {
            problem("a line without any word");
            return;
        }
        // This comes before the test for a jump, so the file names on lines that a jump passes
        // over are checked too.
        checkPrescanToken(line, tokens);
        const Tokens args(tokens.begin() + 1, tokens.end());
        // Between a "linkto" and its "linkfrom" the lines are not played and must not change the
        // model. A well-formed "linkfrom" still goes through, and one with another label leaves
        // the search running.
        if (!soughtLabels.empty() && !(tokens[0] == "linkfrom" && args.size() == 1)) {
            return;
        }
        command(tokens[0], args, line);
    }

    // The reader also splits at parentheses when it looks for the files to load; the interpreter
    // does not, so a named file must be the same word both ways.
    void checkPrescanToken(const std::string& line, const Tokens& tokens) {
        // For example, "bgm a(1).mid" is two words for the interpreter, but "bgm", "a", "1" and
        // ".mid" for the reader.
        static const std::set<std::string> prescanned = {"bgm", "se", "face", "charaset", "charachange"};
        if (prescanned.contains(tokens[0]) && split(line, ": ,()") != tokens) {
            problem("parentheses split the words differently for the reader and the interpreter");
        }
    }

    // Callers index args after this, so they must stop or skip that part when it returns false.
    bool arity(const Tokens& args, std::size_t least, std::size_t most) {
        if (args.size() < least || args.size() > most) {
            problem("expected " + std::to_string(least) +
                    (least == most ? "" : " to " + std::to_string(most)) + " arguments, found " +
                    std::to_string(args.size()));
            return false;
        }
        return true;
    }

    void expectBool(const std::string& token) {
        if (!isBool(token)) {
            problem("\"" + token + "\" is not true or false");
        }
    }

    void expectInteger(const std::string& token) {
        if (!integer(token)) {
            problem("\"" + token + "\" is not an integer");
        }
    }

    // A picture index as the script writes it (from 1; 0 the first; -1 the last); the position in
    // `pictures`, or none when it names no picture shown.
    std::optional<std::size_t> index(const std::string& token) {
        const std::optional<int> n = integer(token);
        if (!n) {
            problem("\"" + token + "\" is not a picture index");
            return std::nullopt;
        }
        // With three pictures shown, "0" and "1" give the first, "3" the third and "-1" the last,
        // while "4" and "-2" are refused. With none shown, every index is refused.
        const int position = *n > 0 ? *n - 1 : *n;
        if (position < -1 || position >= static_cast<int>(pictures.size()) || pictures.empty()) {
            problem("picture " + token + " is not shown (" + std::to_string(pictures.size()) + " shown)");
            return std::nullopt;
        }
        return position == -1 ? pictures.size() - 1 : static_cast<std::size_t>(position);
    }

    // Reports one problem at most: a wrong extension hides the question whether the file exists.
    // The comparison is case-sensitive.
    void expectFile(const std::string& path, const std::set<std::string>& extensions) {
        const std::string extension = std::filesystem::path(path).extension().string();
        if (!extensions.contains(extension)) {
            problem("\"" + path + "\" has an extension the game does not load here");
        } else if (!std::filesystem::is_regular_file(dataRoot / path)) {
            problem("\"" + path + "\" is not in the data tree");
        }
    }

    void expectSound(const std::string& path) { expectFile(path, {".mid", ".wav", ".ogg"}); }

    void expectPicture(const std::string& path, PictureUse use) {
        expectFile(path, {".ztx", ".zsf"});
        // A missing file has already been reported by expectFile, so having no size adds no second
        // problem.
        const std::optional<ImageSize> size = packedImageSize(dataRoot / path);
        if (!size) {
            return;
        }
        // A background must fill the screen exactly, a standing picture must fit within it, and a
        // face may be at most 230 pixels wide, since 230 - 30 = 200.
        const bool fits = use == PictureUse::background ? size->width == 800 && size->height == 600
                          : use == PictureUse::standing ? size->width <= 800 && size->height <= 600
                                                        // Drawn 30 pixels left of the window, clear of
                                                        // the text that starts 200 pixels in.
                                                        : size->width - 30 <= 200;
        if (!fits) {
            problem("\"" + path + "\" is " + std::to_string(size->width) + " x " +
                    std::to_string(size->height) + ", the wrong size for its place");
        }
    }

    void expectDirectEffect(const Tokens& spec) {
        if (spec.empty()) {
            problem("a picture effect is missing");
        } else if (spec[0] == "fade") {
            // The optional flag moves the step by one word: "fade 10" has it at 1, "fade false 10"
            // at 2. The size is tested first, so spec[step] is not read when the step is missing.
            const std::size_t step = spec.size() > 1 && isBool(spec[1]) ? 2 : 1;
            if (spec.size() != step + 1 || !integer(spec[step])) {
                problem("a fade is \"fade [true|false] STEP\"");
            }
        } else if (spec[0] == "shake") {
            if (spec.size() != 3 || !integer(spec[1]) || !integer(spec[2])) {
                problem("a shake is \"shake AMPLITUDE CYCLES\"");
            }
        } else {
            problem("\"" + spec[0] + "\" is no picture effect");
        }
    }

    void expectShiftEffect(const std::string& name) {
        // Two names must match exactly; the other four may be part of a longer name, so variants
        // of one transition pass.
        const bool known = name == "fade" || name == "non" || name.find("blind") != std::string::npos ||
                           name.find("stream") != std::string::npos ||
                           name.find("alphashift") != std::string::npos ||
                           name.find("curtain") != std::string::npos;
        if (!known) {
            problem("\"" + name + "\" is no screen transition");
        }
    }

    void expectShown(const std::string& texture) {
        if (fadedOut.contains(texture)) {
            problem("\"" + texture + "\" was faded out and would show nothing");
        }
    }

    void command(const std::string& word, const Tokens& args, const std::string& line) {
        // Matched as a part of the word and before the exact names, so variants of the command
        // with something before or after it are checked alike.
        if (word.find("charamove") != std::string::npos) {
            return charaMove(args);
        }
        // A sentence gets the whole line because its text may contain the delimiters, and the
        // split words no longer show where it begins.
        if (word == "sentence") {
            return sentence(args, line);
        }
        if (word == "bgm" || word == "se") {
            // The count is tested first, as args[0] does not exist on a line without arguments.
            if (arity(args, 1, 1) && args[0] != "stop") {
                expectSound(args[0]);
            }
        } else if (word == "face") {
            if (arity(args, 1, 1) && args[0] != "null") {
                expectPicture(args[0], PictureUse::face);
            }
        } else if (word == "charaset") {
            charaSet(args);
        } else if (word == "charachange") {
            charaChange(args);
        } else if (word == "charaeffect") {
            charaEffect(args);
        } else if (word == "characlear") {
            charaClear(args);
        } else if (word == "characlearall") {
            arity(args, 0, 0);
            // The row is emptied even when the arguments are wrong, so one mistake does not lead
            // to false reports about indices on later lines.
            pictures.clear();
        } else if (word == "charavisible") {
            charaVisible(args);
        } else if (word == "charavisibleall") {
            if (arity(args, 1, 1)) {
                expectBool(args[0]);
            }
        } else if (word == "shifteffect") {
            if (arity(args, 4, 4)) {
                expectShiftEffect(args[0]);
                if (!isColour(args[1])) {
                    problem("\"" + args[1] + "\" is not black or white");
                }
                expectBool(args[2]);
                expectInteger(args[3]);
            }
        } else if (word == "back") {
            if (arity(args, 1, 1) && args[0] != "null" && !isColour(args[0])) {
                expectPicture(args[0], PictureUse::background);
            }
        } else if (word == "backchange") {
            if (arity(args, 2, 4)) {
                if (!isColour(args[0])) {
                    expectPicture(args[0], PictureUse::background);
                }
                expectDirectEffect(Tokens(args.begin() + 1, args.end()));
                // The effect is read from the first place its name occurs in the line.
                if (line.find(args[1]) < line.find(args[0]) + args[0].size()) {
                    // In "backchange fadeout.ztx fade 10" the first "fade" found is the one inside
                    // the file name, so the effect would be read from there.
                    problem("the effect's name \"" + args[1] + "\" occurs in the picture's name");
                }
            }
        } else if (word == "backeffect") {
            if (arity(args, 3, 3) && (args[0] != "shake" || !integer(args[1]) || !integer(args[2]))) {
                problem("the background's effect is \"shake AMPLITUDE CYCLES\"");
            }
        } else if (word == "talkareaeffect" || word == "talkareavisible") {
            if (arity(args, 1, 1)) {
                expectBool(args[0]);
            }
        } else if (word == "linkto") {
            if (arity(args, 1, 1)) {
                soughtLabels.insert(args[0]);
            }
        } else if (word == "linkfrom") {
            if (arity(args, 1, 1)) {
                soughtLabels.erase(args[0]);
            }
        } else if (word == "wait") {
            // A word that is no integer becomes -1, so it is refused along with negative numbers;
            // 0 is accepted.
            if (arity(args, 1, 1) && integer(args[0]).value_or(-1) < 0) {
                problem("a wait takes milliseconds");
            }
        } else if (word == "break" || word == "end" || word == "sentenceclear") {
            arity(args, 0, 0);
        } else {
            problem("\"" + word + "\" is no command");
        }
    }

    void charaSet(const Tokens& args) {
        if (!arity(args, 4, 5)) {
            return;
        }
        expectPicture(args[0], PictureUse::standing);
        static const std::set<std::string> columns = {"left", "center", "right"};
        static const std::set<std::string> rows = {"blank", "fit"};
        if (!columns.contains(args[1]) && !integer(args[1])) {
            problem("\"" + args[1] + "\" is no horizontal position");
        }
        if (!rows.contains(args[2]) && !integer(args[2])) {
            problem("\"" + args[2] + "\" is no vertical position");
        }
        expectBool(args[3]);
        // A picture set with "false" may have been faded out, since it is not meant to show yet.
        if (args[3] == "true") {
            expectShown(args[0]);
        }
        std::size_t at = pictures.size();
        if (args.size() == 5) {
            const std::optional<int> n = integer(args[4]);
            if (!n || *n < -1) {
                problem("\"" + args[4] + "\" is no place in the row of pictures");
                return;
            }
            // With three pictures shown, place 2 inserts at position 1, places 0 and 1 at the
            // front, and -1 at the end. A place past the end, such as 9, is cut to 3, which keeps
            // the iterator below valid.
            at = std::min<std::size_t>(*n > 0 ? *n - 1 : (*n == 0 ? 0 : pictures.size()), pictures.size());
        }
        // Inserted even if the file was reported as missing or of the wrong size, so the indices
        // in later lines still point where the script means them to.
        pictures.insert(pictures.begin() + static_cast<std::ptrdiff_t>(at), args[0]);
    }

    void charaChange(const Tokens& args) {
        if (!arity(args, 2, 2)) {
            return;
        }
        expectPicture(args[1], PictureUse::standing);
        expectShown(args[1]);
        // An index that names no picture is reported by index itself, and the row stays as it was.
        if (const std::optional<std::size_t> at = index(args[0])) {
            pictures[*at] = args[1];
        }
    }

    void charaEffect(const Tokens& args) {
        if (!arity(args, 2, 4)) {
            return;
        }
        // The count was checked to be at least two, so spec has a first word and spec[0] can be
        // read below.
        const Tokens spec(args.begin() + 1, args.end());
        expectDirectEffect(spec);
        const std::optional<std::size_t> at = index(args[0]);
        if (!at) {
            return;
        }
        // Of the fades, the one with "false" leaves the picture invisible; "fade true 10" and
        // "fade 10" bring it back. Any other effect needs a picture that can be seen.
        if (spec[0] == "fade" && spec.size() > 1 && spec[1] == "false") {
            fadedOut.insert(pictures[*at]);
        } else if (spec[0] == "fade") {
            fadedOut.erase(pictures[*at]);
        } else {
            expectShown(pictures[*at]);
        }
    }

    void charaClear(const Tokens& args) {
        if (!arity(args, 1, 1)) {
            return;
        }
        // Here -1 means the whole row, not the last picture as in index, so it is handled first.
        // Clearing an empty row this way is no problem.
        if (args[0] == "-1") {
            pictures.clear();
        } else if (const std::optional<std::size_t> at = index(args[0])) {
            pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(*at));
        }
    }

    void charaVisible(const Tokens& args) {
        if (!arity(args, 2, 2)) {
            return;
        }
        expectBool(args[1]);
        // -1 stands for all pictures. With none shown it falls through to index, which reports it.
        if (args[0] == "-1" && !pictures.empty()) {
            return;
        }
        // Hiding a faded-out picture is accepted; asking to show one is not.
        if (const std::optional<std::size_t> at = index(args[0]); at && args[1] == "true") {
            expectShown(pictures[*at]);
        }
    }

    void charaMove(const Tokens& args) {
        if (arity(args, 3, 3)) {
            // Called for the problem it may report; moving a picture does not change its place in
            // the row.
            index(args[0]);
            expectInteger(args[1]);
            expectInteger(args[2]);
        }
    }

    // "sentence NAME $TEXT$ SIZE FADE INSTANT", or with a text of one word and no "$".
    void sentence(const Tokens& args, const std::string& line) {
        // The outermost two "$" bound the text, so a "$" inside it belongs to the text.
        const std::size_t first = line.find('$');
        const std::size_t last = line.rfind('$');
        if (first == std::string::npos || first == last) {
            problem("the text is not written between two \"$\"");
            return;
        }
        // The two words expected are the command and the speaker; a speaker's name with a space in
        // it would make three.
        const Tokens before = split(line.substr(0, first), ": ,");
        const Tokens after = split(line.substr(last + 1), ": ,");
        if (before.size() != 2 || args.empty()) {
            problem("a sentence names its speaker, or null, before its text");
        }
        // Cutting at byte positions cannot split a character, because the byte of "$" does not
        // occur inside a longer UTF-8 sequence.
        const std::u16string text = platform::fromUtf8(line.substr(first + 1, last - first - 1));
        const bool indented = !text.empty() && (text.front() == u'「' || text.front() == u'（');
        // Only the first fault found in this chain is reported, and the layout is worked out once
        // the text is known to be non-empty and without hidden lines. A "+" breaks the line, so
        // one at the start, or two together, leave a line with nothing on it.
        if (text.empty()) {
            problem("the text is empty");
        } else if (!indented && (text.front() == u'+' || text.find(u"++") != std::u16string::npos)) {
            problem("an empty line hides the text after it");
        } else if (const SentenceLayout layout = layoutSentence(text); layout.lines > 3) {
            problem("the text needs " + std::to_string(layout.lines) + " lines; the talk window shows 3");
        } else if (!after.empty() && after[0] == "big" && layout.widest * bigGlyph > textWidth) {
            problem("a line of " + std::to_string(layout.widest) + " big glyphs runs off the screen");
        }
        static const std::set<std::string> sizes = {"small", "normal", "big"};
        // The count is tested first, so the three words are read only when they are there.
        if (after.size() != 3 || !sizes.contains(after[0]) || !isBool(after[1]) || !isBool(after[2])) {
            problem("the text is followed by its size (small, normal or big) and two flags, true or false");
        }
    }
};

} // namespace

SentenceLayout layoutSentence(const std::u16string& text) {
    static const std::u16string hanging = u"、。…♪☆★！？）」％～";
    // Both brackets must be present, as a text that merely starts with one is laid out without
    // indent.
    const bool indented = !text.empty() && ((text.front() == u'「' && text.back() == u'」') ||
                                            (text.front() == u'（' && text.back() == u'）'));
    const int capacity = indented ? 24 : 23;
    SentenceLayout layout;
    int column = 0;
    for (const char16_t c : text) {
        if (c == u'+') {
            ++layout.lines;
            // An indented text keeps one column free on each line after the first, under its
            // opening bracket. The "+" itself takes no column.
            column = indented ? 1 : 0;
        } else if (column < capacity || hanging.find(c) != std::u16string::npos) {
            ++column;
        } else {
            ++layout.lines;
            // The glyph that did not fit is already counted here: one column for it, plus one for
            // the indent if there is one.
            column = indented ? 2 : 1;
        }
        layout.widest = std::max(layout.widest, column);
    }
    return layout;
}

// A new checker for each call keeps pictures, labels and line numbers of one script out of the
// next. An empty result means that no problem was found.
std::vector<std::string> checkScript(const std::vector<std::string>& lines,
                                     const std::filesystem::path& dataRoot) {
    return ScriptChecker(dataRoot).check(lines);
}

} // namespace vesk::content::test
