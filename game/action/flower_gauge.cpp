/*
 * Shows a meter value as whole flowers plus one partly transparent flower for the points left
 * over. setValue turns a target into a sub or add, and both copy the meter's value into
 * shownValue, the figure the next setValue compares with. load has to run before anything is
 * drawn; draw and drawNow then share one path and differ only in queueing the textures or drawing
 * them at once.
 */
#include "game/action/flower_gauge.h"

#include "game/action/centre_origin.h"
#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::cmp {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

namespace {

constexpr int flowerCell = 128;

} // namespace

FlowerGauge::FlowerGauge(int value, int maximum, float alphaScale)
    : MeterComponent(value, maximum), shownValue(value), alphaScale(alphaScale) {}

FlowerGauge::~FlowerGauge() = default;

void FlowerGauge::setValue(int target) {
    // Limited first, so that a target out of range stops causing calls once the shown value has
    // reached the limit.
    const int reachable = std::clamp(target, minimum, maximum);
    if (shownValue > reachable) {
        sub(shownValue - reachable);
    } else if (shownValue < reachable) {
        add(reachable - shownValue);
    }
}

void FlowerGauge::sub(int n) {
    MeterComponent::sub(n);
    shownValue = value;
}

void FlowerGauge::add(int n) {
    MeterComponent::add(n);
    shownValue = value;
}

void FlowerGauge::load(platform::gfx::Device& device) {
    std::vector<std::unique_ptr<Texture>> loaded;
    // The number of cells is known only from a loaded sheet, so the first is loaded before the
    // test. A sheet of 3 frames gives three textures, advanced by 0, 1 and 2 frames.
    do {
        auto cell = std::make_unique<Texture>();
        cell->loadDividedAll(u"image/gauge_flower.ztx", device, flowerCell, flowerCell);
        cell->advanceFrame(static_cast<int>(loaded.size()));
        loaded.push_back(std::move(cell));
    } while (static_cast<int>(loaded.size()) < loaded.front()->getFrameCount());
    cells = std::move(loaded);
}

void FlowerGauge::draw(DirectGraphics* graphics) {
    drawFlowers(graphics, true);
}

void FlowerGauge::drawNow(DirectGraphics* graphics) {
    drawFlowers(graphics, false);
}

void FlowerGauge::drawFlowers(DirectGraphics* graphics, bool queued) {
    if (!visible || cells.empty()) {
        return;
    }
    const CentreOrigin topLeft(*graphics, false);
    const int whole = value / pointsPerFlower;
    for (int flower = 0; flower < whole; ++flower) {
        drawCell(graphics, flower, 255, queued);
    }
    // A value of 450 gives two full flowers and a rest of 50, so the third flower has alpha 50
    // times alphaScale. A rest of 0 draws no further flower.
    const int rest = value % pointsPerFlower;
    if (rest > 0) {
        drawCell(graphics, whole, std::clamp(static_cast<int>(alphaScale * static_cast<float>(rest)), 0, 255),
                 queued);
    }
}

void FlowerGauge::drawCell(DirectGraphics* graphics, int flower, int alpha, bool queued) {
    Texture* cell = cells[static_cast<std::size_t>(flower) % cells.size()].get();
    cell->setAlpha(alpha);
    if (queued) {
        graphics->queueTexture(cell, x, y);
    } else {
        graphics->drawTexture(cell, x, y);
    }
}

} // namespace vesk::action::cmp
