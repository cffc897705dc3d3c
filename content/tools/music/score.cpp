/*
 * Compiles the text notation into a Score, then lays a Score out as MIDI events. ScoreParser goes
 * through the text once, so a name must be declared above the line that uses it. Outside a section
 * a line is a keyword command; inside one it passes through expandRepeats to a NoteReader, which
 * adds notes to the section's take for that part. Ticks count from the section's start until
 * assembleSong copies the notes into song order with an offset. Parts, voices and takes are
 * matched by index alone. A fault in the notation throws through fail and ends the parse.
 */
#include "content/tools/music/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace vesk::content::music {

namespace {

// 1920 ticks, the number that note lengths divide: c4 lasts 1920 / 4 = 480.
constexpr std::uint32_t wholeTicks = ticksPerQuarter * 4;
constexpr int drumChannel = 10;

[[noreturn]] void fail(int line, const std::string& message) {
    throw ScoreError("line " + std::to_string(line) + ": " + message);
}

std::vector<std::string> splitWords(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

int toInt(const std::string& text, int low, int high, int line) {
    int value = 0;
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use, so "12x" gives 12 with `used` at 2 of 3
        // characters and is refused.
        if (used != text.size()) {
            fail(line, "not a number: " + text);
        }
    } catch (const std::logic_error&) {
        // Reached when there is no number and when it is too big for int, as stoi's two exceptions
        // are both logic_errors. ScoreError is a runtime_error, so the fail inside the try passes
        // through.
        fail(line, "not a number: " + text);
    }
    if (value < low || value > high) {
        fail(line, text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

// Writes out every "(...)n" group n times, innermost first.
std::string expandRepeats(std::string_view text, int line) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ')') {
            fail(line, "')' without '('");
        }
        if (text[i] != '(') {
            out += text[i++];
            continue;
        }
        int depth = 1;
        std::size_t close = i + 1;
        // Leaves `close` one past the matching ')', with nested pairs skipped.
        for (; close < text.size() && depth > 0; ++close) {
            depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
        }
        if (depth != 0) {
            fail(line, "'(' is never closed");
        }
        // For "(c d)2" `close` is 5, so the inner text is the 3 characters from index 1, "c d".
        // The recursion writes out groups inside it before this one is copied.
        const std::string inner = expandRepeats(text.substr(i + 1, close - i - 2), line);
        std::size_t digits = close;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
            ++digits;
        }
        if (digits == close) {
            fail(line, "a repeated group needs a count after ')'");
        }
        // The limit of 64 holds for each group alone; nested counts multiply, so "((c)8)8" gives
        // 64 notes.
        const int count = toInt(std::string(text.substr(close, digits - close)), 1, 64, line);
        for (int n = 0; n < count; ++n) {
            // The spaces stop a copy from joining its neighbours: "c(8d)2" would otherwise read as
            // c8 d8 d, while now the loose 8 is reported.
            out += ' ' + inner + ' ';
        }
        i = digits;
    }
    return out;
}

// General MIDI percussion keys by the notation's drum letters.
int drumKey(char letter) {
    // None of these letters is l, v, q or r, which readToken takes as settings or a rest before it
    // looks for a drum. A new drum must keep clear of them.
    static const std::map<char, int> keys = {
        {'k', 36}, {'s', 38}, {'x', 37}, {'p', 39}, {'h', 42}, {'f', 44}, {'i', 46}, {'c', 49},
        {'z', 55}, {'y', 51}, {'t', 45}, {'m', 47}, {'u', 50}, {'e', 54}, {'w', 70},
    };
    const auto found = keys.find(letter);
    return found == keys.end() ? -1 : found->second;
}

int semitone(char letter) {
    static const std::map<char, int> steps = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                              {'g', 7}, {'a', 9}, {'b', 11}};
    const auto found = steps.find(letter);
    return found == steps.end() ? -1 : found->second;
}

// What a part's notes carry from one line to the next.
struct Voice {
    // ScoreParser keeps one Voice per part for the whole parse, so these settings carry over in
    // the order sections are written, not the order in which they play.
    int octave = 4;
    std::uint32_t length = wholeTicks / 4;
    int velocity = 96;
    int gate = 92;
};

// The notes of one part within one section, placed from the section's start.
struct PartTake {
    std::vector<Note> notes;
    // Where the next note starts. It moves by full lengths, rests included, and keeps growing when
    // a part has several lines in one section.
    std::uint32_t position = 0;
};

// Reads one line of notes for one part.
class NoteReader {
public:
    NoteReader(std::string text, int line, bool drums, std::uint32_t barTicks, Voice& voice, PartTake& take)
        : text(std::move(text)), line(line), drums(drums), barTicks(barTicks), voice(voice), take(take) {}

    void read() {
        while (skipSpace()) {
            readToken();
        }
    }

private:
    bool skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return at < text.size();
    }

    // Lower-cases, so C and c are the same note, and gives '\0' at the end, which matches no
    // token.
    char peek() const { return at < text.size() ? static_cast<char>(std::tolower(text[at])) : '\0'; }

    int readNumber() {
        const std::size_t start = at;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            ++at;
        }
        return start == at ? -1 : toInt(text.substr(start, at - start), 0, 100000, line);
    }

    int requireNumber(const char* what, int low, int high) {
        const int value = readNumber();
        // A missing number arrives as -1, below each low bound passed in, so it fails here too.
        if (value < low || value > high) {
            fail(line, std::string(what) + " needs a number from " + std::to_string(low) + " to " +
                           std::to_string(high));
        }
        return value;
    }

    std::uint32_t readLength(std::uint32_t fallback) {
        const int divisor = readNumber();
        // A length must be a whole number of ticks: 12 gives 160, but 1920 / 7 leaves a remainder
        // and fails. A missing number (-1) passes and takes the fallback.
        if (divisor == 0 || (divisor > 0 && wholeTicks % divisor != 0)) {
            fail(line, "no such note length: " + std::to_string(divisor));
        }
        std::uint32_t part = divisor > 0 ? wholeTicks / divisor : fallback;
        std::uint32_t length = part;
        // Each dot adds half of the previous addition: "4.." is 480 + 240 + 120 = 840. Length 128
        // is 15 ticks, which cannot be halved, so it takes no dot.
        while (peek() == '.') {
            ++at;
            if (part % 2 != 0) {
                fail(line, "too many dots");
            }
            part /= 2;
            length += part;
        }
        return length;
    }

    int readPitch(char letter) {
        if (drums) {
            const int key = drumKey(letter);
            if (key < 0) {
                fail(line, std::string("no drum is called ") + letter);
            }
            return key;
        }
        // Octave 4 puts c at 12 * (4 + 1) + 0 = 60 and a at 69.
        int pitch = 12 * (voice.octave + 1) + semitone(letter);
        for (; peek() == '#' || peek() == '+' || peek() == '-'; ++at) {
            pitch += peek() == '-' ? -1 : 1;
        }
        // Checked here because > and < move the octave without a limit of their own.
        if (pitch < 0 || pitch > 127) {
            fail(line, "note outside the MIDI range");
        }
        return pitch;
    }

    bool isNoteLetter(char c) const { return drums ? drumKey(c) >= 0 : semitone(c) >= 0; }

    void readToken() {
        const char c = peek();
        // The character is consumed before the branches, so the readers they call start right
        // behind it.
        ++at;
        if (readSetting(c)) {
            return;
        }
        if (c == '|') {
            checkBarLine();
        } else if (c == 'r') {
            // A rest is a sound with no pitches: it moves the position and can itself be
            // lengthened by '^'.
            sound({}, readLength(voice.length));
        } else if (c == '^') {
            tie(readLength(voice.length));
        } else if (c == '[') {
            readChord();
        } else if (isNoteLetter(c) || (drums && std::isalpha(static_cast<unsigned char>(c)))) {
            // Drum parts also send unknown letters here, so that readPitch can report them as
            // missing drums.
            const int pitch = readPitch(c);
            sound({pitch}, readLength(voice.length));
        } else {
            fail(line, std::string("unexpected '") + c + "'");
        }
    }

    // Octave, length, velocity and gate settings; true when `c` was one.
    bool readSetting(char c) {
        if (c == '>' || c == '<') {
            voice.octave += c == '>' ? 1 : -1;
        } else if (c == 'o' && !drums) {
            voice.octave = requireNumber("o", 0, 9);
        } else if (c == 'l') {
            // No valid divisor gives 0, so a fallback of 0 shows that the number was left out.
            voice.length = readLength(0);
            if (voice.length == 0) {
                fail(line, "l needs a length");
            }
        } else if (c == 'v') {
            voice.velocity = requireNumber("v", 1, 127);
        } else if (c == 'q') {
            voice.gate = requireNumber("q", 1, 100);
        } else {
            return false;
        }
        return true;
    }

    void readChord() {
        std::vector<int> pitches;
        // Octave steps inside the chord are undone at its end, so [c>c] does not shift the notes
        // after it. Length, velocity and gate set inside stay in force.
        const int octave = voice.octave;
        while (skipSpace() && peek() != ']') {
            const char c = peek();
            ++at;
            if (!readSetting(c)) {
                if (!isNoteLetter(c)) {
                    fail(line, std::string("unexpected '") + c + "' in a chord");
                }
                pitches.push_back(readPitch(c));
            }
        }
        if (peek() != ']') {
            fail(line, "'[' is never closed");
        }
        ++at;
        voice.octave = octave;
        if (pitches.empty()) {
            fail(line, "an empty chord");
        }
        // The chord has one length and one velocity, those in force at its end, so a v between two
        // pitches also changes the earlier ones.
        sound(pitches, readLength(voice.length));
    }

    std::uint32_t sounding(std::uint32_t length) const {
        // 480 ticks at gate 92 sound for 441. The minimum of 1 keeps a very short note from
        // rounding down to 0 and ending on the tick where it starts.
        return std::max<std::uint32_t>(1, length * static_cast<std::uint32_t>(voice.gate) / 100);
    }

    void sound(const std::vector<int>& pitches, std::uint32_t length) {
        lastNotes.clear();
        lastLength = length;
        for (int pitch : pitches) {
            // Indices rather than pointers, as take.notes may move when it grows.
            lastNotes.push_back(take.notes.size());
            take.notes.push_back({take.position, sounding(length), pitch, voice.velocity});
        }
        // The full length, not the gated one, so the gate leaves a gap without pulling later notes
        // forward.
        take.position += length;
        lastCanTie = true;
    }

    void tie(std::uint32_t length) {
        if (!lastCanTie) {
            fail(line, "'^' needs a note or rest before it on its line");
        }
        lastLength += length;
        // The gate is applied afresh to the total: c4^8 at gate 92 lasts 720 ticks and sounds for
        // 662, with a single gap at its end. After a rest lastNotes is empty and only the position
        // moves.
        for (std::size_t index : lastNotes) {
            take.notes[index].length = sounding(lastLength);
        }
        take.position += length;
    }

    void checkBarLine() const {
        // The position counts from the section's start, across earlier lines too. In 3/4 a bar is
        // 1440 ticks, so 2880 passes, while 1920 is 480 ticks into a bar.
        if (take.position % barTicks != 0) {
            fail(line, "bar line in the middle of a bar (" + std::to_string(take.position % barTicks) +
                           " ticks into it)");
        }
    }

    std::string text;
    std::size_t at = 0;
    int line;
    bool drums;
    std::uint32_t barTicks;
    Voice& voice;
    PartTake& take;
    std::vector<std::size_t> lastNotes;
    std::uint32_t lastLength = 0;
    // False at the start of each line, because lastNotes lives only as long as this reader and
    // knows nothing of the line before.
    bool lastCanTie = false;
};

struct Section {
    std::vector<PartTake> takes;
    std::uint32_t length = 0;
};

class ScoreParser {
public:
    Score parse(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string raw;
        while (std::getline(in, raw)) {
            ++line;
            const std::vector<std::string> words = splitWords(raw);
            if (!words.empty() && !words[0].starts_with('#')) {
                readLine(raw);
            }
        }
        if (current != nullptr) {
            fail(line, "section " + currentName + " has no 'end'");
        }
        if (score.notes.empty() || score.lengthTicks == 0) {
            fail(line, "no 'song' line, or the song is silent");
        }
        return std::move(score);
    }

private:
    void readLine(const std::string& content) {
        // An open section takes the line first, so keywords such as tempo are not recognised until
        // its end.
        if (current != nullptr) {
            readSectionLine(content);
            return;
        }
        const std::vector<std::string> words = splitWords(content);
        if (words[0] == "title") {
            // Cut from the raw line, since splitting into words would lose the spacing inside the
            // title. Only white space can stand before the keyword, so the first match is the
            // keyword itself.
            score.title = std::string(content.substr(content.find("title") + 5));
            score.title.erase(0, score.title.find_first_not_of(" \t"));
            // When nothing is left to keep, the search gives npos, and npos + 1 wraps to 0, which
            // empties the title.
            score.title.erase(score.title.find_last_not_of(" \t\r") + 1);
        } else if (words[0] == "tempo" && words.size() == 2) {
            score.tempo = toInt(words[1], 20, 300, line);
        } else if (words[0] == "meter" && words.size() == 2) {
            readMeter(words[1]);
        } else if (words[0] == "part") {
            readPart(words);
        } else if (words[0] == "section" && words.size() == 2) {
            startSection(words[1]);
        } else if (words[0] == "song" && words.size() > 1) {
            assembleSong(words);
        } else {
            fail(line, "cannot read '" + words[0] + "' here");
        }
    }

    void readMeter(const std::string& text) {
        const std::size_t slash = text.find('/');
        if (slash == std::string::npos) {
            fail(line, "a meter is written beats/unit");
        }
        score.beatsPerBar = toInt(text.substr(0, slash), 1, 16, line);
        score.beatUnit = toInt(text.substr(slash + 1), 1, 16, line);
        // A power of two shares no bits with the number below it: 8 & 7 is 0, but 6 & 5 is 4.
        // conductorTrack stores the unit as an exponent and relies on this.
        if (score.beatUnit & (score.beatUnit - 1)) {
            fail(line, "the meter's unit must be a power of two");
        }
    }

    void readPart(const std::vector<std::string>& words) {
        if (words.size() < 2 || words.size() % 2 != 0) {
            fail(line, "part <name> followed by setting-value pairs");
        }
        Part part;
        part.name = words[1];
        if (partIndex(part.name) >= 0) {
            fail(line, "part " + part.name + " is declared twice");
        }
        for (std::size_t i = 2; i < words.size(); i += 2) {
            readPartSetting(part, words[i], words[i + 1]);
        }
        score.parts.push_back(part);
        // Grows together with score.parts, so one index serves both.
        voices.emplace_back();
    }

    void readPartSetting(Part& part, const std::string& key, const std::string& value) {
        if (key == "channel") {
            part.channel = toInt(value, 1, 16, line);
        } else if (key == "program") {
            // The notation counts General MIDI programs from 1, as instrument lists do; MIDI from 0.
            part.program = toInt(value, 1, 128, line) - 1;
        } else {
            // The pointers lead into the part being read, so the table is built again on each
            // call.
            const std::map<std::string, int*> levels = {{"volume", &part.volume},
                                                        {"pan", &part.pan},
                                                        {"reverb", &part.reverb},
                                                        {"chorus", &part.chorus}};
            const auto found = levels.find(key);
            if (found == levels.end()) {
                fail(line, "no part setting is called " + key);
            }
            *found->second = toInt(value, 0, 127, line);
        }
    }

    int partIndex(const std::string& name) const {
        for (std::size_t i = 0; i < score.parts.size(); ++i) {
            if (score.parts[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void startSection(const std::string& name) {
        // Must come before sections[name], which would return the existing section without
        // complaint.
        if (sections.contains(name)) {
            fail(line, "section " + name + " is written twice");
        }
        currentName = name;
        // A std::map does not move its elements on insertion, so this pointer holds while the
        // section is open.
        current = &sections[name];
        current->takes.resize(score.parts.size());
    }

    void readSectionLine(const std::string& content) {
        const std::vector<std::string> words = splitWords(content);
        if (words.size() == 1 && words[0] == "end") {
            endSection();
            return;
        }
        const std::size_t colon = content.find(':');
        if (colon == std::string::npos) {
            fail(line, "expected '<part>: <notes>' or 'end'");
        }
        const std::vector<std::string> name = splitWords(content.substr(0, colon));
        const int index = name.size() == 1 ? partIndex(name[0]) : -1;
        if (index < 0) {
            fail(line, "no part is called '" + content.substr(0, colon) + "'");
        }
        const bool drums = score.parts[index].channel == drumChannel;
        // Repeats are written out one line at a time, so a group must close on its own line.
        NoteReader(expandRepeats(content.substr(colon + 1), line), line, drums, score.barTicks(),
                   voices[index], current->takes[index])
            .read();
    }

    void endSection() {
        for (const PartTake& take : current->takes) {
            current->length = std::max(current->length, take.position);
        }
        // Whole bars keep the next section starting on a bar line: in 4/4, 3840 ticks pass as two
        // bars. A section without any length is refused as well.
        if (current->length == 0 || current->length % score.barTicks() != 0) {
            fail(line, "section " + currentName + " does not fill whole bars");
        }
        current = nullptr;
    }

    void assembleSong(const std::vector<std::string>& words) {
        score.notes.assign(score.parts.size(), {});
        score.lengthTicks = 0;
        for (std::size_t w = 1; w < words.size(); ++w) {
            const auto found = sections.find(words[w]);
            if (found == sections.end()) {
                fail(line, "no section is called " + words[w]);
            }
            for (std::size_t p = 0; p < score.parts.size(); ++p) {
                // Each note is copied, because the section's own ticks must stay relative for when
                // it plays again.
                for (Note note : found->second.takes[p].notes) {
                    // After a first section of 3840 ticks, a note at 480 lands on 4320.
                    note.tick += score.lengthTicks;
                    score.notes[p].push_back(note);
                }
            }
            score.lengthTicks += found->second.length;
        }
    }

    Score score;
    std::vector<Voice> voices;
    std::map<std::string, Section> sections;
    Section* current = nullptr;
    std::string currentName;
    int line = 0;
};

Bytes controlChange(int channel, int controller, int value) {
    // The status byte holds the channel as 0 to 15, so channel 10 gives 0xB9.
    return {static_cast<std::uint8_t>(0xB0 | (channel - 1)), static_cast<std::uint8_t>(controller),
            static_cast<std::uint8_t>(value)};
}

MidiTrack conductorTrack(const Score& score) {
    // Tempo 120 gives 500000, stored below as the bytes 07 A1 20, high byte first. The parser's
    // slowest tempo, 20, gives 3000000, which still fits three bytes.
    const auto microsPerQuarter = static_cast<std::uint32_t>(std::lround(60000000.0 / score.tempo));
    int unitPower = 0;
    // Finds the exponent of the unit: 8 takes three steps and gives 3.
    while ((1 << unitPower) < score.beatUnit) {
        ++unitPower;
    }
    MidiTrack track;
    track.endTick = score.lengthTicks;
    track.events.push_back({0, metaText(0x03, score.title)});
    track.events.push_back({0, metaEvent(0x51, {static_cast<std::uint8_t>(microsPerQuarter >> 16),
                                                static_cast<std::uint8_t>(microsPerQuarter >> 8),
                                                static_cast<std::uint8_t>(microsPerQuarter)})});
    track.events.push_back({0, metaEvent(0x58, {static_cast<std::uint8_t>(score.beatsPerBar),
                                                static_cast<std::uint8_t>(unitPower), 24, 8})});
    return track;
}

MidiTrack partTrack(const Part& part, const std::vector<Note>& notes, std::uint32_t endTick) {
    const auto status = [&part](int kind) { return static_cast<std::uint8_t>(kind | (part.channel - 1)); };
    MidiTrack track;
    track.endTick = endTick;
    track.events.push_back({0, metaText(0x03, part.name)});
    track.events.push_back({0, controlChange(part.channel, 121, 0)});
    track.events.push_back({0, {status(0xC0), static_cast<std::uint8_t>(part.program)}});
    track.events.push_back({0, controlChange(part.channel, 7, part.volume)});
    track.events.push_back({0, controlChange(part.channel, 10, part.pan)});
    track.events.push_back({0, controlChange(part.channel, 91, part.reverb)});
    track.events.push_back({0, controlChange(part.channel, 93, part.chorus)});
    for (const Note& note : notes) {
        const auto pitch = static_cast<std::uint8_t>(note.pitch);
        // A note adds its on and off events together, so the list is not in tick order: in a chord
        // at 0, the second note's start follows the first note's end.
        track.events.push_back({note.tick, {status(0x90), pitch, static_cast<std::uint8_t>(note.velocity)}});
        track.events.push_back({note.tick + note.length, {status(0x80), pitch, 0}});
    }
    return track;
}

} // namespace

Score parseScore(std::string_view text) {
    // A new parser for each call, as it gathers state and moves its Score out at the end.
    return ScoreParser().parse(text);
}

Bytes scoreToMidi(const Score& score) {
    std::vector<MidiTrack> tracks = {conductorTrack(score)};
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        tracks.push_back(partTrack(score.parts[p], score.notes[p], score.lengthTicks));
    }
    return encodeMidiFile(std::move(tracks), ticksPerQuarter);
}

} // namespace vesk::content::music
