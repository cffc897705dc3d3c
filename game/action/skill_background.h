// vesk::action::cmp::SkillBackground: a full-screen picture drawn behind the stage, chosen by index
// (0 shows nothing).
#pragma once

#include "graphics/draw/texture.h"

#include <cstdint>
#include <map>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}

namespace vesk::action::cmp {

class SkillBackground {
public:
    SkillBackground();
    SkillBackground(const SkillBackground&) = delete;
    SkillBackground& operator=(const SkillBackground&) = delete;
    virtual ~SkillBackground();

    // The current picture with its top-left at (0, 0), queued; nothing without one.
    virtual void draw(zolt::dxt::DirectGraphics* graphics);
    // The same drawn at once, inside the caller's sprite pass.
    virtual void drawNow(zolt::dxt::DirectGraphics* graphics);

    // Index 0: no picture; index 1: "image/map.zsf", whole, without colour key.
    void load(platform::gfx::Device& device);
    // The picture of that index becomes current; an index without a picture (0 among them) shows none.
    void select(std::int32_t index);

    zolt::dxt::material::Texture* getCurrent() const { return current; }

private:
    void drawCurrent(zolt::dxt::DirectGraphics* graphics, bool queued) const;

    zolt::dxt::material::Texture* current = nullptr;
    std::map<std::int32_t, std::unique_ptr<zolt::dxt::material::Texture>> pictures;
};

} // namespace vesk::action::cmp
