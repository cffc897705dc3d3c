/*
 * Takes the picture table by value, passes it through each family's function in turn and returns
 * the result.
 */
#include "content/tools/pictures/stage/stage_pictures.h"

namespace vesk::content::pictures {

std::vector<Picture> withStagePictures(std::vector<Picture> table) {
    addPlayerPictures(table);
    addEnemyPictures(table);
    addEffectPictures(table);
    addItemPictures(table);
    addDisplayPictures(table);
    addScenery(table);
    return table;
}

} // namespace vesk::content::pictures
