// A scene that does nothing, for tests of what surrounds scenes: the scene base, the frame.
#pragma once

#include "graphics/scene/scene.h"

namespace zolt::dxt::test {

class QuietScene final : public Scene {
public:
    QuietScene() : Scene(nullptr) {}
    void init() override {}
    void bindInput(event::InputInterface*) override {}
    bool create(platform::window::WindowHandle*, platform::gfx::Device*) override { return true; }
    void update(event::InputInterface*) override {}
    void draw(DirectGraphics*) override {}
    void release() override {}
};

} // namespace zolt::dxt::test
