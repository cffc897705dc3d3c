// The herb marks of a map source held against the herb stage's own table of herb cells: the game
// places its herbs by that table alone, so a mark is only honest where the table puts a herb.
#pragma once

#include "content/tools/maps/map_source.h"

namespace vesk::content::maps {

// Throws std::runtime_error naming the cell when a mark has no herb of the table at it, or the
// table places a herb of the source's map where there is no mark.
void checkHerbMarks(const MapSource& source);

} // namespace vesk::content::maps
