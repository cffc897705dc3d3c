// The window's icons: the emblem on its own, simplified for 32 and 16 pixels.
#include "content/tools/pictures/emblem.h"
#include "content/tools/pictures/pictures.h"

namespace vesk::content::pictures {

void drawIcon(const Canvas& canvas) {
    const double size = canvas.width;
    const bool small = size < 24;
    // At 16 pixels the gold ring would be mud: the dark disc alone holds the leaf and sword.
    drawEmblem(canvas.cr, size / 2.0, size / 2.0, size / 2.0 - 0.25,
               {.outlineWidth = small ? 0.6 : 0.8,
                .detailed = false,
                .ring = !small,
                .swordWidth = small ? 2.4 : 1.8});
}

} // namespace vesk::content::pictures
