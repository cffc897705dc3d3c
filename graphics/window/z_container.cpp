#include "graphics/window/z_container.h"

namespace zolt::awt {

namespace {

void setColorOf(Graphics& g, const dxt::Color& color) {
    g.setColor(color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
}

} // namespace

void ZContainer::paint(Graphics* g) {
    g->resetPenAndBrushToWhite();
    g->setOrigin(0, 0);
    for (BaseComponent* child : children) {
        if (!child) {
            continue;
        }
        g->setClip(ZRectRegion(child->x, child->y, child->width, child->height));
        g->setOrigin(child->x, child->y);
        // Foreground first, then background: the pen and brush end in the background colour.
        setColorOf(*g, child->foreground);
        setColorOf(*g, child->background);
        if (auto* component = dynamic_cast<ZComponent*>(child)) {
            component->paint(g);
        }
        g->resetQuality();
    }
}

} // namespace zolt::awt
