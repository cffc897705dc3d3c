// draw_picture: draws one of the game's pictures with cairo and pango and writes it as a PNG file.
#include "content/tools/encoding/data_file.h"
#include "content/tools/encoding/tool_main.h"
#include "content/tools/pictures/pictures.h"

#include <stdexcept>

using namespace vesk::content;

int main(int argc, char** argv) {
    return runTool(argc, argv, "NAME output.png", [](std::vector<std::string>& arguments) {
        if (arguments.size() != 2) {
            throw std::invalid_argument("expected a picture name and an output file");
        }
        const pictures::Picture& picture = pictures::findPicture(arguments[0]);
        writeDataFile(arguments[1], pictures::encodePng(pictures::renderPicture(picture).get()));
    });
}
