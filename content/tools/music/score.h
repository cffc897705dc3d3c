// Compositions kept as text, in the project's small music notation, and their compiling into MIDI.
//
// A score file holds, line by line (a line whose first mark is "#" is a comment):
//   title <text>                       name of the piece
//   tempo <quarter notes per minute>
//   meter <beats>/<unit>               e.g. 3/4
//   part <name> channel <1-16> [program <1-128>] [volume v] [pan p] [reverb r] [chorus c]
//                                      General MIDI program numbers count from 1; channel 10 is drums
//   section <name> ... end             lines "<part>: <notes>" between them
//   song <section> <section> ...       the order in which sections play; the whole song loops
// Notes are written as in MML: c d e f g a b with # or + (sharp) and - (flat), then an optional length
// (1 whole, 2, 4, 8, 16, 32, or any divisor such as 12 for triplet eighths, dots allowed); r is a rest,
// ^<length> lengthens the last note or rest (a tie), [ceg] a chord, (...)n repeats n times.
// o<n> sets the octave (o4 c is middle C), > and < step it, l<length> sets the default length,
// v<1-127> the velocity, q<1-100> how much of its length a note sounds. | marks a bar line and must
// fall on one. Drum parts name instruments by letter: k kick, s snare, x side stick, p clap, h closed
// hat, f pedal hat, i open hat, c crash, z splash, y ride, t low tom, m mid tom, u high tom,
// e tambourine, w shaker.
// Every section is as long as its longest part, in whole bars; shorter parts rest to its end.
#pragma once

#include "content/tools/encoding/midi_file.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::content::music {

inline constexpr std::uint32_t ticksPerQuarter = 480;

// A fault in a score, with the line it was found on.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Part {
    std::string name;
    int channel = 1;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

struct Note {
    std::uint32_t tick = 0;
    std::uint32_t length = 0;
    int pitch = 60;
    int velocity = 96;
};

struct Score {
    std::string title;
    double tempo = 120.0;
    int beatsPerBar = 4;
    int beatUnit = 4;
    std::vector<Part> parts;
    // notes[i] belongs to parts[i], in song order.
    std::vector<std::vector<Note>> notes;
    std::uint32_t lengthTicks = 0;

    std::uint32_t barTicks() const { return ticksPerQuarter * 4 * beatsPerBar / beatUnit; }
    double seconds() const { return lengthTicks / static_cast<double>(ticksPerQuarter) * 60.0 / tempo; }
};

// Throws ScoreError naming the line of the first fault.
Score parseScore(std::string_view text);

// A format 1 file: a conductor track (name, tempo, meter), then one track per part with its
// instrument settings and notes; every track ends at the end of the song, so the piece loops on a bar.
Bytes scoreToMidi(const Score& score);

} // namespace vesk::content::music
