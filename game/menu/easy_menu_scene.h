// vesk::menu::EasyMenuScene: the title screen. It fades in over the title picture, starts the title
// music and offers start, configuration and end; start leads to the prologue, configuration to the
// next scene with the music playing on, end quits.
#pragma once

#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "graphics/gui/select_menu.h"
#include "graphics/scene/scene.h"
#include "sound/isound.h"

#include <cstdint>
#include <memory>

namespace vesk {
class GameSettings;
}

namespace vesk::menu {

class EasyMenuScene : public zolt::dxt::Scene {
public:
    static constexpr std::int32_t PHASE_FADE_IN = 2;
    static constexpr std::int32_t PHASE_MENU = 8;
    // The menu's items, in their order.
    static constexpr int ITEM_START = 0;
    static constexpr int ITEM_CONFIG = 1;
    static constexpr int ITEM_END = 2;
    // The scene the start item leads to: the prologue.
    static constexpr int PROLOGUE_SCENE_ID = 4;
    // How long the whole program waits, with the decide sound playing, before the prologue.
    static constexpr std::uint32_t START_PAUSE_MS = 1000;

    EasyMenuScene(zolt::dxt::SceneManager* manager, GameSettings* settings);
    ~EasyMenuScene() override;

    void init() override;
    void bindInput(zolt::dxt::event::InputInterface* input) override;
    // A missing picture is reported in an error box and makes create fail.
    bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) override;
    void update(zolt::dxt::event::InputInterface* input) override;
    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    std::int32_t getPhase() const { return phase; }
    std::int32_t getCounter() const { return counter; }
    std::int32_t getDecideMask() const { return decideMask; }
    // Null before init.
    zolt::dxt::cmp::SelectMenu* getMenu() const { return menu.get(); }
    bool hasPicture() const { return titlePicture != nullptr; }

private:
    void loadItems(platform::gfx::Device& device);
    void takeSounds();
    void fadeIn();
    void runMenu(int bits);
    void decide(int item);

    std::int32_t counter = 0;
    std::int32_t phase = PHASE_FADE_IN;
    std::int32_t decideMask = zolt::dxt::cmp::SelectMenu::DEFAULT_DECIDE_MASK;
    std::unique_ptr<zolt::dxt::material::SurfaceImage> titlePicture;
    std::unique_ptr<zolt::dxt::material::Texture> fadeTexture;
    std::unique_ptr<zolt::dxt::cmp::SelectMenu> menu;
    zolt::sound::ISound* decideSound = nullptr;
    zolt::sound::ISound* titleMusic = nullptr;
    GameSettings* settings;
};

} // namespace vesk::menu
