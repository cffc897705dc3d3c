// pack_image: turns a PNG picture into the game's packed ".ztx" / ".zsf" container.
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/packed_image.h"
#include "content/tools/encoding/tool_main.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "--key KEY input.png output.ztx", [](std::vector<std::string>& arguments) {
        // The option is taken before the count is checked, so that only the two paths should
        // remain.
        const std::uint32_t key = parseNumber(takeOption(arguments, "--key", "0"));
        if (arguments.size() != 2) {
            throw std::invalid_argument("expected an input and an output file");
        }
        // The picture is not decoded here: packImage gets the PNG file's bytes, the size read from
        // them and the key.
        const Bytes png = readDataFile(arguments[0]);
        writeDataFile(arguments[1], packImage(png, readPngSize(png), key));
    });
}
