// The action stage's pictures: the table rows that the picture table takes in, and the drawing
// functions of the stage's families of pictures.
#pragma once

#include "content/tools/pictures/pictures.h"

namespace vesk::content::pictures {

// The given table followed by every picture of the action stage.
std::vector<Picture> withStagePictures(std::vector<Picture> table);

// One family of rows each: the player, the enemies, attacks and effects, items and spirits, the
// heads-up display and banners, and the maps' chips and backgrounds.
void addPlayerPictures(std::vector<Picture>& table);
void addEnemyPictures(std::vector<Picture>& table);
void addEffectPictures(std::vector<Picture>& table);
void addItemPictures(std::vector<Picture>& table);
void addDisplayPictures(std::vector<Picture>& table);
void addScenery(std::vector<Picture>& table);

} // namespace vesk::content::pictures
