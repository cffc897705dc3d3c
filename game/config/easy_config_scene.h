// vesk::config::EasyConfigScene: the configuration screen. Its menu sets the screen mode, the music
// and effect volumes and, in a second view, the attack, jump, skill and pause buttons; changes act at
// once on the settings record, the sound manager and the window.
#pragma once

#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "graphics/gui/select_menu.h"
#include "graphics/scene/scene.h"
#include "sound/isound.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace vesk {
class GameSettings;
}

namespace vesk::config {

class EasyConfigScene : public zolt::dxt::Scene {
public:
    // Phase bits.
    static constexpr std::int32_t PHASE_FADE_IN = 0x2;
    static constexpr std::int32_t PHASE_FADE_BACK = 0x4;
    static constexpr std::int32_t PHASE_MENU_VIEW = 0x100;
    static constexpr std::int32_t PHASE_KEY_VIEW = 0x200;
    static constexpr std::int32_t PHASE_HOLD = 0x400;
    // The main menu's rows, in their order.
    static constexpr int ROW_SCREEN = 0;
    static constexpr int ROW_MUSIC = 1;
    static constexpr int ROW_EFFECTS = 2;
    static constexpr int ROW_KEY = 3;
    static constexpr int ROW_RETURN = 4;
    // The mode menu's items.
    static constexpr int MODE_WINDOW = 0;
    static constexpr int MODE_FULL_SCREEN = 1;
    // The bindings the key view sets, in the order it asks for them.
    enum Binding { KEY_ATTACK, KEY_JUMP, KEY_SKILL, KEY_PAUSE };

    EasyConfigScene(zolt::dxt::SceneManager* manager, GameSettings* settings);
    ~EasyConfigScene() override;

    void init() override;
    void bindInput(zolt::dxt::event::InputInterface* input) override;
    // A missing picture is reported in an error box and makes create fail.
    bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) override;
    void update(zolt::dxt::event::InputInterface* input) override;
    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    // The menu alpha on every item of both menus, the key alpha on the key view's parts.
    void setAlphas(int menuAlpha, int keyAlpha);
    // One frame of the menu view; true when the return row asked to go back.
    bool updateMenu(zolt::dxt::event::InputInterface* input);
    // One frame of the key view with the input bits; true when the last binding has been set.
    bool assignKey(int bits);
    // Moves every other binding that holds the bit to the first free button.
    void resolveButtonClash(Binding which, int bit);

    std::int32_t getPhase() const { return phase; }
    std::int32_t getCounter() const { return counter; }
    bool isWaiting() const { return waiting; }
    std::int32_t getDecideMask() const { return decideMask; }
    zolt::dxt::cmp::SelectMenu& getMainMenu() const { return *mainMenu; }
    zolt::dxt::cmp::SelectMenu& getModeMenu() const { return *modeMenu; }
    // Null before create and after release.
    zolt::dxt::cmp::SelectComponent* getKeyItem(Binding which) const { return keyItems[which].get(); }
    zolt::dxt::material::Texture* getKeyPanel() const { return keyPanel.get(); }
    // The text textures of a volume and of a button bit; null for a value that has none.
    zolt::dxt::material::Texture* numberTexture(int value) const;
    zolt::dxt::material::Texture* buttonLabel(int bit) const;

private:
    void loadMenuItems(platform::gfx::Device& device);
    void loadKeyView(platform::gfx::Device& device);
    void renderTexts(platform::gfx::Device& device);
    void restoreKeyView();
    void advanceFades();
    void advanceKeyView();
    void finishKeyView();
    void showCurrentMode();
    void changeScreenMode();
    void openKeyView();
    std::int32_t& binding(Binding which);
    void drawKeyView(zolt::dxt::DirectGraphics* graphics);

    bool waiting = false;
    std::int32_t counter = 0;
    std::int32_t phase = PHASE_MENU_VIEW | PHASE_FADE_IN;
    std::int32_t decideMask = zolt::dxt::cmp::SelectMenu::DEFAULT_DECIDE_MASK;
    std::unique_ptr<zolt::dxt::material::SurfaceImage> picture;
    std::unique_ptr<zolt::dxt::material::Texture> fadeTexture;
    std::unique_ptr<zolt::dxt::material::Texture> keyPanel;
    std::array<std::unique_ptr<zolt::dxt::cmp::SelectComponent>, 4> keyItems;
    std::map<std::int32_t, std::unique_ptr<zolt::dxt::material::Texture>> numberTextures;
    std::map<std::int32_t, std::unique_ptr<zolt::dxt::material::Texture>> buttonLabels;
    std::unique_ptr<zolt::dxt::cmp::SelectMenu> mainMenu;
    std::unique_ptr<zolt::dxt::cmp::SelectMenu> modeMenu;
    zolt::sound::ISound* decideSound = nullptr;
    GameSettings* settings;
};

} // namespace vesk::config
