// The table of pictures the content build draws: a name, a size and the function that draws it.
#pragma once

#include "content/tools/pictures/canvas.h"

#include <string>
#include <vector>

namespace vesk::content::pictures {

struct Picture {
    std::string name;
    int width;
    int height;
    // Full-screen pictures are opaque; sprites and icons keep transparency in the alpha channel.
    bool opaque;
    void (*draw)(const Canvas& canvas);
};

const std::vector<Picture>& allPictures();

// Draws the picture on a surface of its size: RGB for an opaque picture, else ARGB (premultiplied).
Surface renderPicture(const Picture& picture);

// Throws std::invalid_argument for a name that is not in the table.
const Picture& findPicture(const std::string& name);

// The drawing functions, one per picture (or family of pictures).
void drawLogo(const Canvas& canvas);
void drawIcon(const Canvas& canvas);
void drawTitleScreen(const Canvas& canvas);
void drawConfigScreen(const Canvas& canvas);
void drawMenuStart(const Canvas& canvas);
void drawMenuConfig(const Canvas& canvas);
void drawMenuEnd(const Canvas& canvas);
void drawConfigScreenRow(const Canvas& canvas);
void drawConfigBgmRow(const Canvas& canvas);
void drawConfigSeRow(const Canvas& canvas);
void drawConfigKeyRow(const Canvas& canvas);
void drawConfigReturnRow(const Canvas& canvas);
void drawConfigWindow(const Canvas& canvas);
void drawConfigFull(const Canvas& canvas);
void drawKeyAttack(const Canvas& canvas);
void drawKeyJump(const Canvas& canvas);
void drawKeySkill(const Canvas& canvas);
void drawKeyPause(const Canvas& canvas);

} // namespace vesk::content::pictures
