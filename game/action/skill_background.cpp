/*
 * Keeps pictures by index and draws the selected one, queued or at once. The map owns the textures
 * and current only borrows one, so load has to come before select.
 */
#include "game/action/skill_background.h"

#include "game/action/centre_origin.h"
#include "graphics/draw/direct_graphics.h"

namespace vesk::action::cmp {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

SkillBackground::SkillBackground() = default;

SkillBackground::~SkillBackground() = default;

void SkillBackground::load(platform::gfx::Device& device) {
    auto map = std::make_unique<Texture>();
    map->load(u"image/map.zsf", device);
    // Cleared before the map, since it may point at a texture that clear() deletes. After a load
    // nothing shows until select is called.
    current = nullptr;
    pictures.clear();
    pictures[0] = nullptr;
    pictures[1] = std::move(map);
}

void SkillBackground::select(std::int32_t index) {
    const auto found = pictures.find(index);
    // Index 0 finds a stored null and an unknown index finds no entry; both end as null.
    current = found == pictures.end() ? nullptr : found->second.get();
}

void SkillBackground::draw(DirectGraphics* graphics) {
    drawCurrent(graphics, true);
}

void SkillBackground::drawNow(DirectGraphics* graphics) {
    drawCurrent(graphics, false);
}

void SkillBackground::drawCurrent(DirectGraphics* graphics, bool queued) const {
    if (!current) {
        return;
    }
    const CentreOrigin topLeft(*graphics, false);
    if (queued) {
        graphics->queueTexture(current, 0, 0);
    } else {
        graphics->drawTexture(current, 0, 0);
    }
}

} // namespace vesk::action::cmp
