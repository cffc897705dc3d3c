// vesk::action::stage::shift::Shifter: one change from the current map to another, stepped once a frame
// by the stage until it completes.
#pragma once

#include <cstdint>

namespace zolt::dxt {
class DirectGraphics;
}
namespace vesk::action {
struct SceneLink;
}

namespace vesk::action::stage {
class Map;
}

namespace vesk::action::stage::shift {

class Shifter {
public:
    Shifter(Map* from, Map* to) : from(from), to(to) {}
    Shifter(const Shifter&) = delete;
    Shifter& operator=(const Shifter&) = delete;
    virtual ~Shifter() = default;

    virtual void start(SceneLink* link) = 0;
    // One frame; true at the moment the stage switches to the target map.
    virtual bool update() = 0;
    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;

    Map* getFrom() const { return from; }
    Map* getTo() const { return to; }

    // Where the player stands in the target map after the change.
    std::int32_t entryX = 0;
    std::int32_t entryY = 0;

protected:
    Map* from;
    Map* to;
    SceneLink* sceneLink = nullptr;
};

} // namespace vesk::action::stage::shift
