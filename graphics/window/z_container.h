// zolt::awt::ZComponent and ZContainer: a component that can refresh its owner and paints itself, and
// one that keeps child components (not owned), refreshes them in insertion order and paints each
// within its own rectangle.
#pragma once

#include "graphics/window/base_component.h"
#include "graphics/window/graphics.h"

#include <vector>

namespace zolt::awt {

class ZComponent : public BaseComponent {
public:
    // Calls the owner's refresh.
    virtual void refresh() {
        if (owner) {
            owner->refresh();
        }
    }
    // Paints the component; the context's origin is the component's top-left corner.
    virtual void paint(Graphics* g) = 0;

    ZComponent* owner = nullptr;
};

class ZContainer : public ZComponent {
public:
    // Calls refresh on every child that is a ZComponent, in order.
    void refresh() override {
        for (BaseComponent* child : children) {
            if (auto* component = dynamic_cast<ZComponent*>(child)) {
                component->refresh();
            }
        }
    }
    // Paints every child that is a ZComponent, in order: each clipped to its own rectangle, with the
    // origin on its corner and the pen in its foreground, the brush in its background colour; the
    // smoothing and text rendering are reset after each.
    void paint(Graphics* g) override;
    // Appends the child, unchecked.
    virtual void add(BaseComponent* child) { children.push_back(child); }

    std::vector<BaseComponent*> children;
};

} // namespace zolt::awt
