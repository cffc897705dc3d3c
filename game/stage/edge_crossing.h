// vesk::action::stage::EdgeCrossing: whether a body may cross the map's left and right edges.
#pragma once

namespace vesk::action::stage {

// Only where an exit takes it to another map (the player), or nowhere (every other object).
enum class EdgeCrossing { atExits, never };

} // namespace vesk::action::stage
