// write_dat: turns UTF-8 text (scripts, the stage list, maps) into byte-file lines.
#include "content/tools/encoding/byte_lines.h"
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/tool_main.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "[--int-key KEY] [--string-key BYTE] input.txt output.dat",
                   [](std::vector<std::string>& arguments) {
                       // Both keys are taken before the count below, which expects just the two
                       // paths to be left. An option not given counts as "0".
                       LineKeys keys;
                       keys.intKey = parseNumber(takeOption(arguments, "--int-key", "0"));
                       keys.stringKey = static_cast<std::uint8_t>(
                           parseNumber(takeOption(arguments, "--string-key", "0"), 0xFF));
                       if (arguments.size() != 2) {
                           throw std::invalid_argument("expected an input and an output file");
                       }
                       // The text is read and encoded before writeDataFile is entered, so an
                       // exception from either step comes before any writing.
                       writeDataFile(arguments[1], encodeTextLines(readTextFile(arguments[0]), keys));
                   });
}
