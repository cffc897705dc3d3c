// zolt::dxt::scene::LogoScene: the start-up logo, a full-screen picture that fades in from black,
// stays, fades out to black and then asks for the next scene. It ignores input.
#pragma once

#include "foundation/zstring.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "graphics/scene/scene.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt::scene {

class LogoScene : public Scene {
public:
    static constexpr std::int32_t STATE_FADE_IN = 0;
    static constexpr std::int32_t STATE_HOLD = 1;
    static constexpr std::int32_t STATE_FADE_OUT = 2;

    explicit LogoScene(SceneManager* manager);
    ~LogoScene() override;

    void init() override;
    void bindInput(event::InputInterface*) override {}
    // A missing picture is reported in an error box and makes create fail.
    bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) override;
    void update(event::InputInterface* input) override;
    void draw(DirectGraphics* graphics) override;
    void release() override;

    int getState() const { return state; }
    int getCounter() const { return counter; }
    // The alpha of the black cover in this frame; -1 while the picture shows without it.
    int getFadeAlpha() const;
    bool hasPicture() const { return picture != nullptr; }

private:
    std::int32_t state = STATE_FADE_IN;
    std::int32_t counter = 0;
    std::int32_t step = 5;
    ZString imagePath{u"image/logo.zsf"};
    std::unique_ptr<material::SurfaceImage> picture;
    std::unique_ptr<material::Texture> blackTexture;
};

} // namespace zolt::dxt::scene
