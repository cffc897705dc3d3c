/*
 * Keeps the table of pictures and turns an entry of it into pixels. The entries listed here pass
 * through the story step and then the stage step, and the result is stored on the first call and
 * reused. A caller looks an entry up by name and hands it to the renderer, which runs the entry's
 * drawing function on a fresh surface of the entry's size.
 */
#include "content/tools/pictures/pictures.h"

#include "content/tools/pictures/stage/stage_pictures.h"
#include "content/tools/pictures/story/story_pictures.h"

#include <stdexcept>

namespace vesk::content::pictures {

const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> table = withStagePictures(story::withStoryPictures({
        {"logo", 800, 600, true, drawLogo},
        {"icon", 32, 32, false, drawIcon},
        {"small_icon", 16, 16, false, drawIcon},
        // The title menu and the configuration screen. Plates hold two looks stacked: normal above lit.
        {"title", 800, 600, true, drawTitleScreen},
        {"config", 800, 600, true, drawConfigScreen},
        {"menu_start", 256, 128, false, drawMenuStart},
        {"menu_config", 256, 128, false, drawMenuConfig},
        {"menu_end", 256, 128, false, drawMenuEnd},
        {"config_screen", 256, 128, false, drawConfigScreenRow},
        {"config_bgm", 256, 128, false, drawConfigBgmRow},
        {"config_se", 256, 128, false, drawConfigSeRow},
        // Also the key view's heading: its lit look, as the second of two 256 x 64 cells.
        {"config_key", 256, 128, false, drawConfigKeyRow},
        {"config_return", 256, 128, false, drawConfigReturnRow},
        {"config_window", 128, 64, false, drawConfigWindow},
        {"config_full", 128, 64, false, drawConfigFull},
        {"key1", 256, 128, false, drawKeyAttack},
        {"key2", 256, 128, false, drawKeyJump},
        {"key3", 256, 128, false, drawKeySkill},
        {"key4", 256, 128, false, drawKeyPause},
    }));
    return table;
}

Surface renderPicture(const Picture& picture) {
    // RGB24 has no usable alpha, so an opaque picture has to cover its whole canvas itself.
    Surface surface(cairo_image_surface_create(picture.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                               picture.width, picture.height));
    const Context context(cairo_create(surface.get()));
    picture.draw(Canvas{context.get(), picture.width, picture.height});
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // drawing is enough; it also catches a surface that could not be created, since cairo_create
    // passes that error on.
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + picture.name +
                                 " failed: " + cairo_status_to_string(cairo_status(context.get())));
    }
    return surface;
}

const Picture& findPicture(const std::string& name) {
    // Names are compared exactly, and the first match wins if two entries share one.
    for (const Picture& picture : allPictures()) {
        if (picture.name == name) {
            return picture;
        }
    }
    throw std::invalid_argument("no picture is called " + name);
}

} // namespace vesk::content::pictures
