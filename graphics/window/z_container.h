// zolt::awt::ZComponent and ZContainer: a component that can refresh its owner, and one that keeps
// child components (not owned) and refreshes them in insertion order.
#pragma once

#include "graphics/window/base_component.h"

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
    // Appends the child, unchecked.
    virtual void add(BaseComponent* child) { children.push_back(child); }

    std::vector<BaseComponent*> children;
};

} // namespace zolt::awt
