#include "content/tools/pictures/pictures.h"

#include <stdexcept>

namespace vesk::content::pictures {

const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> table = {
        {"logo", 800, 600, true, drawLogo},
        {"icon", 32, 32, false, drawIcon},
        {"small_icon", 16, 16, false, drawIcon},
    };
    return table;
}

const Picture& findPicture(const std::string& name) {
    for (const Picture& picture : allPictures()) {
        if (picture.name == name) {
            return picture;
        }
    }
    throw std::invalid_argument("no picture is called " + name);
}

} // namespace vesk::content::pictures
