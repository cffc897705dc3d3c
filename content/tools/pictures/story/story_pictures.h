// The pictures of the prologue and epilogue: backgrounds, standing pictures, faces and the talk area.
#pragma once

#include "content/tools/pictures/pictures.h"

#include <vector>

namespace vesk::content::pictures::story {

// Appends the story's rows to the table of pictures.
std::vector<Picture> withStoryPictures(std::vector<Picture> pictures);

void drawRoomNight(const Canvas& canvas);
void drawRoomMorning(const Canvas& canvas);
void drawVillageDusk(const Canvas& canvas);
void drawVillageDawn(const Canvas& canvas);
void drawForestEdge(const Canvas& canvas);
void drawTalkArea(const Canvas& canvas);

} // namespace vesk::content::pictures::story
