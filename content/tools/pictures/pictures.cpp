#include "content/tools/pictures/pictures.h"

#include "content/tools/pictures/stage/stage_pictures.h"

#include <stdexcept>

namespace vesk::content::pictures {

const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> table = withStagePictures({
        {"logo", 800, 600, true, drawLogo},
        {"icon", 32, 32, false, drawIcon},
        {"small_icon", 16, 16, false, drawIcon},
    });
    return table;
}

Surface renderPicture(const Picture& picture) {
    Surface surface(cairo_image_surface_create(picture.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                               picture.width, picture.height));
    const Context context(cairo_create(surface.get()));
    picture.draw(Canvas{context.get(), picture.width, picture.height});
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + picture.name +
                                 " failed: " + cairo_status_to_string(cairo_status(context.get())));
    }
    return surface;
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
