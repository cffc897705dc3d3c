/*
 * Owns the gauges and displays laid over the action scene, and passes values and draw calls on to
 * them. load creates the parts, update feeds them the current numbers, and the two draw methods
 * paint them. Parts are tested for null before use, because none exist before load and the life
 * and skill gauges may be absent even afterwards.
 */
#include "game/action/action_hud.h"

#include "graphics/draw/direct_graphics.h"

namespace vesk::action {

namespace {

constexpr int flowerMaximum = 1000;
constexpr float flowerAlphaScale = 1.275f;
constexpr int gaugeX = 158;
constexpr int lifeGaugeY = 59;
constexpr int skillGaugeY = 78;

struct ScreenSize {
    int width = 0;
    int height = 0;
};

ScreenSize backBufferSize(platform::gfx::Device& device) {
    platform::gfx::Surface* backBuffer = nullptr;
    platform::gfx::SurfaceDesc desc;
    // The order of the tests matters: the description is read only once a back buffer has been
    // obtained. Any failure gives a size of 0 by 0.
    if (device.getBackBuffer(0, backBuffer) != platform::gfx::D3D_OK || !backBuffer ||
        backBuffer->getDesc(desc) != platform::gfx::D3D_OK) {
        return {};
    }
    return {static_cast<int>(desc.width), static_cast<int>(desc.height)};
}

// A template, so that gauges of different types can share it; it needs only members x and y.
template <class G> void place(G& gauge, int x, int y) {
    gauge.x = x;
    gauge.y = y;
}

} // namespace

// ---- ActionHud ----

ActionHud::ActionHud(const SceneObjects& objects) : objects(objects) {}

void ActionHud::load(platform::gfx::Device& device) {
    const ScreenSize screen = backBufferSize(device);
    buildGauges(device);
    gaugeDisplay = std::make_unique<cmp::GaugeDisplay>();
    gaugeDisplay->load(device);
    // The display receives plain pointers to gauges that this object owns, so they must be built
    // first and handed over again whenever they are rebuilt. A pointer is null when the player has
    // no such gauge.
    gaugeDisplay->lifeGauge = lifeGauge.get();
    gaugeDisplay->skillGauge = skillGauge.get();
    gaugeDisplay->flowerGauge = flowerGauge.get();
    comboDisplay = std::make_unique<cmp::ComboDisplay>();
    comboDisplay->load(device, screen.width, screen.height);
    skillBackground = std::make_unique<cmp::SkillBackground>();
    skillBackground->load(device);
    talkDisplay = std::make_unique<cmp::TalkDisplay>(screen.width, screen.height);
    talkDisplay->load(device);
}

void ActionHud::buildGauges(platform::gfx::Device& device) {
    // Both are cleared first because a player whose life or skill is 0 or less gets no new gauge,
    // and one from an earlier load must not remain.
    lifeGauge.reset();
    skillGauge.reset();
    if (const int life = objects.getPlayerLife(); life > 0) {
        // The player's value at load time is passed for both arguments, so later changes reach the
        // gauge only through update.
        lifeGauge = std::make_unique<cmp::LifeGauge>(life, life);
        lifeGauge->setBarColour(device, lifeColour);
        lifeGauge->setDelayedColour(device, lifeDelayedColour);
        place(*lifeGauge, gaugeX, lifeGaugeY);
    }
    if (const int skill = objects.getPlayerSkill(); skill > 0) {
        skillGauge = std::make_unique<cmp::SkillGauge>(skill, skill);
        skillGauge->setBarColour(device, skillColour);
        skillGauge->setDelayedColour(device, skillLowColour);
        place(*skillGauge, gaugeX, skillGaugeY);
    }
    flowerGauge = std::make_unique<cmp::FlowerGauge>(0, flowerMaximum, flowerAlphaScale);
    flowerGauge->load(device);
}

// Takes the current values, not differences. Besides receiving its value, the life gauge has its
// delayed part advanced and the combo display is stepped, so the number of calls sets their pace.
void ActionHud::update(std::int32_t life, std::int32_t skill, std::int32_t soak, std::int32_t combo) {
    if (lifeGauge) {
        lifeGauge->setValue(life);
        lifeGauge->updateDelayed();
    }
    if (skillGauge) {
        skillGauge->setValue(skill);
    }
    if (flowerGauge) {
        flowerGauge->setValue(soak);
    }
    if (comboDisplay) {
        comboDisplay->setCombo(combo);
        comboDisplay->step();
    }
}

bool ActionHud::isLifeShownEmpty() const {
    // A value of 0 is not enough: the gauge must also be back in its idle phase, so this stays
    // false while another phase is running. Without a life gauge the answer is true at once.
    return !lifeGauge || (lifeGauge->getValue() == 0 && lifeGauge->getPhase() == cmp::Gauge::PHASE_IDLE);
}

void ActionHud::fill() {
    if (lifeGauge) {
        lifeGauge->fill();
    }
    if (skillGauge) {
        skillGauge->fill();
    }
    // Unlike the other two, the flower gauge goes back to 0, the same value it is built with.
    if (flowerGauge) {
        flowerGauge->setValue(0);
    }
}

// Kept apart from draw, so the caller decides what is painted between the background and the
// gauges.
void ActionHud::drawBackground(zolt::dxt::DirectGraphics& graphics) {
    if (skillBackground) {
        skillBackground->drawNow(&graphics);
    }
}

// The combo display is drawn after the gauges and so lands on top where they overlap.
void ActionHud::draw(zolt::dxt::DirectGraphics& graphics) {
    if (gaugeDisplay) {
        gaugeDisplay->drawNow(&graphics);
    }
    if (comboDisplay) {
        comboDisplay->draw(graphics);
    }
}

// Before load there is no background to select from, and the index is dropped rather than
// remembered.
void ActionHud::selectSkillBackground(std::int32_t index) {
    if (skillBackground) {
        skillBackground->select(index);
    }
}

// ---- PartsBanner ----

PartsBanner::PartsBanner(const BannerSpec& spec)
    : image(spec.image ? spec.image : u""),
      parts(spec.x, spec.y, spec.fadeInStep, spec.fadeOutStep, spec.holdFrames) {}

// The image name is kept from construction until this call; a null name in the specification
// arrives here as an empty text.
void PartsBanner::load(platform::gfx::Device& device) {
    parts.load(device, image.c_str());
}

} // namespace vesk::action
