// compile_music: compiles a composition in the project's music notation into a Standard MIDI File.
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/tool_main.h"
#include "content/tools/music/score.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "score.txt output.mid", [](std::vector<std::string>& arguments) {
        if (arguments.size() != 2) {
            throw std::invalid_argument("expected a score and an output file");
        }
        // A ScoreError is thrown again with the score's path in front, so that the message says
        // which file is wrong. Other exceptions, such as the one for a wrong argument count, pass
        // through unchanged.
        try {
            writeDataFile(arguments[1], music::scoreToMidi(music::parseScore(readTextFile(arguments[0]))));
        } catch (const music::ScoreError& error) {
            throw music::ScoreError(arguments[0] + ": " + error.what());
        }
    });
}
