// Checks an adventure script as the game takes it: read by the engine's own script reader, which loads
// every face, standing picture and sound the script names from the data tree, and run statement by
// statement through the engine's own interpreter on the engine's display components, each batch of
// statements played to its end before the next, as the adventure scene plays them. Whatever the engine
// raises or reports in a box is a problem, and so is what it takes without a word but shows wrongly: a
// statement of no command, a line the reader changes (capital letters), a name the reader did not load,
// a picture of the wrong size for its place, a sentence line that runs off the screen or is left empty,
// a picture faded out and shown again, a "linkto" without its "linkfrom", and a script that does not
// end with its last line's "end".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vesk::content::test {

// The problems found in the script file (the "dat" form, keyed with the build's key), one text each
// naming the line; empty when the script is sound.
std::vector<std::string> checkScript(const std::filesystem::path& script,
                                     const std::filesystem::path& dataRoot);

// The same for a script of these lines, written as the content build writes one.
std::vector<std::string> checkScriptLines(const std::vector<std::string>& lines,
                                          const std::filesystem::path& dataRoot);

} // namespace vesk::content::test
