// compile_map: turns a map source (a grid of characters) into the map file the game reads, a byte
// file of text lines without keys. It refuses a source whose herb marks are not where the game's herb
// table puts the herbs of that map.
#include "content/tools/encoding/byte_lines.h"
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/tool_main.h"
#include "content/tools/maps/herb_marks.h"
#include "content/tools/maps/map_source.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "input.map output.dat", [](std::vector<std::string>& arguments) {
        if (arguments.size() != 2) {
            throw std::invalid_argument("expected an input and an output file");
        }
        const maps::MapSource source = maps::parseMapSource(readTextFile(arguments[0]));
        maps::checkHerbMarks(source);
        writeDataFile(arguments[1], encodeTextLines(maps::writeMapText(source), LineKeys{}));
    });
}
