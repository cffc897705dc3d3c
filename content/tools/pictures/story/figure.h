// The story's people: a standing picture of the upper body with a face that shows one expression.
#pragma once

#include "content/tools/pictures/palette.h"

#include <cairo.h>

namespace vesk::content::pictures::story {

enum class Expression { normal, smile, worry, resolute, serious, sick };

enum class HairStyle { long_, bun, short_ };

enum class Outfit { traveller, shawl, nightShirt };

struct Person {
    HairStyle hairStyle;
    Colour hairLight;
    Colour hair;
    Colour hairDark;
    Colour iris;
    Outfit outfit;
    // Older eyes are narrower and lined; a child's figure is smaller and sits lower.
    bool elder;
    bool child;
};

extern const Person kaya;
extern const Person mine;
extern const Person sora;

// Size of a standing picture; the figure's feet are below its bottom edge, which the game lets sink
// below the screen.
inline constexpr int standingWidth = 360;
inline constexpr int standingHeight = 540;
// Where the head sits in a standing picture, for pictures that frame only the face.
inline constexpr double headX = 180.0;
inline constexpr double headY = 170.0;

// Draws the person in standing-picture coordinates (0 .. standingWidth, 0 .. standingHeight).
void drawPerson(cairo_t* cr, const Person& person, Expression expression);

} // namespace vesk::content::pictures::story
