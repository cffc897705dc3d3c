/*
 * Paints the gauge frame, then the life, skill and flower gauges, then the cover, so that the
 * cover overlaps the gauges. Both public draw calls run through drawAll, whose flag picks the
 * queued or the immediate route for each layer, so the two ways share one stacking order.
 */
#include "game/action/gauge_display.h"

#include "game/action/centre_origin.h"
#include "game/action/flower_gauge.h"
#include "game/action/gauge.h"
#include "graphics/draw/direct_graphics.h"

namespace vesk::action::cmp {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

namespace {

template <class G> void drawGauge(G* gauge, DirectGraphics* graphics, bool queued) {
    if (!gauge) {
        return;
    }
    if (queued) {
        gauge->draw(graphics);
    } else {
        gauge->drawNow(graphics);
    }
}

} // namespace

GaugeDisplay::GaugeDisplay() = default;

GaugeDisplay::~GaugeDisplay() = default;

void GaugeDisplay::load(platform::gfx::Device& device) {
    loadImage(device, u"image/gauge_kaya.ztx");
    auto cover = std::make_unique<Texture>();
    cover->load(u"image/gauge_cover.ztx", device);
    // The member takes the new cover only after its load call has returned, so it never holds a
    // half-loaded picture.
    coverTexture = std::move(cover);
}

void GaugeDisplay::draw(DirectGraphics* graphics) {
    drawAll(graphics, true);
}

void GaugeDisplay::drawNow(DirectGraphics* graphics) {
    drawAll(graphics, false);
}

void GaugeDisplay::drawAll(DirectGraphics* graphics, bool queued) {
    // The frame picture gates the whole display: without it neither the gauges nor the cover
    // appear.
    if (!visible || !getTexture()) {
        return;
    }
    const CentreOrigin topLeft(*graphics, false);
    if (queued) {
        queueShown(graphics, getTexture());
    } else {
        drawShown(graphics, getTexture());
    }
    drawGauge(lifeGauge, graphics, queued);
    drawGauge(skillGauge, graphics, queued);
    drawGauge(flowerGauge, graphics, queued);
    if (queued) {
        queueShown(graphics, coverTexture.get());
    } else {
        drawShown(graphics, coverTexture.get());
    }
}

} // namespace vesk::action::cmp
