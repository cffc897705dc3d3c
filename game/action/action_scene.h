// vesk::action::ActionScene: the scene of the action stage: fade in, play, pause, map changes, fade out
// after a miss (then a restart at the stage's start point) or after a clear (then the clear banner and
// the next scene); and ActionSceneHerb, the herb stage's scene.
#pragma once

#include "adventure/effects/effect_layer.h"
#include "foundation/zstring.h"
#include "game/action/action_parts.h"
#include "game/action/scene_link.h"
#include "game/action/texture_cache.h"
#include "game/stage/stage_data.h"
#include "graphics/draw/color.h"
#include "graphics/draw/texture.h"
#include "graphics/scene/scene.h"
#include "sound/isound.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vesk {
class GameSettings;
}
namespace vesk::action::data {
class PlayerData;
}

namespace vesk::action {

class ActionScene : public zolt::dxt::Scene, public SceneControl {
public:
    // The scene the pause screen's way out leads to: the title menu.
    static constexpr int MENU_SCENE_ID = 2;
    static constexpr std::int32_t FADE_STEP = 5;
    static constexpr std::int32_t FADE_END = 255;
    static constexpr int PAUSE_DIM_ALPHA = 170;
    static constexpr std::uint32_t RESTART_PAUSE_MS = 1000;
    // The bit of button 9, which the scene also binds.
    static constexpr int BUTTON9_BIT = 0x1000;

    ActionScene(zolt::dxt::SceneManager* manager, GameSettings* settings, data::PlayerData* playerData);
    ~ActionScene() override;

    // The objects, display and banners of every later create.
    void setParts(std::unique_ptr<ActionParts> newParts) { parts = std::move(newParts); }

    void init() override;
    void bindInput(zolt::dxt::event::InputInterface* input) override;
    // A missing picture, stage list or map is shown in a box captioned "ActionScene::create()" and
    // makes create fail, as does a scene without parts.
    bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) override;
    // A framework exception is shown in a box captioned "エラー"; the scene goes on with the next frame.
    void update(zolt::dxt::event::InputInterface* input) override;
    void draw(zolt::dxt::DirectGraphics* graphics) override;
    void release() override;

    void togglePause();
    void restart();
    void resetPlayer();

    std::int32_t getPhase() const override { return phase; }
    void setPhase(std::int32_t value) override { phase = value; }
    void startEffect(std::unique_ptr<kova::adv::effect::ShiftEffect> effect) override;
    kova::adv::effect::ShiftEffect* currentEffect() const override;
    void setCameraStageSize(std::int32_t width, std::int32_t height) override;
    obj::Camera* getCamera() const override { return objects ? objects->getCamera() : nullptr; }
    void selectSkillBackground(std::int32_t index) override;

    std::int32_t getFadeCounter() const { return fadeCounter; }
    bool isHoldColourActive() const { return holdColourActive; }
    const zolt::dxt::Color& getHoldColour() const { return holdColour; }
    stage::StageData* getStage() const { return stage.get(); }
    SceneObjects* getObjects() const { return objects.get(); }
    kova::adv::effect::EffectLayer* getEffectLayer() const { return effectLayer.get(); }
    zolt::dxt::material::Texture* getFadeTexture() const { return fadeTexture.get(); }
    SceneBanner* getMissionBanner() const { return missionBanner.get(); }
    SceneBanner* getStartBanner() const { return startBanner.get(); }
    SceneBanner* getClearBanner() const { return clearBanner.get(); }
    SceneHud* getHud() const { return hud.get(); }
    zolt::sound::ISound* getBgm() const { return bgm; }

protected:
    virtual std::unique_ptr<stage::StageData> createStage() = 0;
    virtual bool isStageCleared() { return false; }
    virtual zolt::ZString getBgmFile() = 0;

    data::PlayerData* playerData;

private:
    // What a device reset keeps of the stage in play, shown again by the create that follows it.
    struct KeptPlay {
        stage::StageProgress stage;
        PlayerState player;
    };

    void keepPlay();
    void resumePlay();
    void build(platform::gfx::Device& device);
    void buildBanners(platform::gfx::Device& device);
    void loadStage(platform::gfx::Device& device);
    void takeMusic();
    void runFrame(zolt::dxt::event::InputInterface* input);
    void runPause(zolt::dxt::event::InputInterface* input);
    // False when a transition still runs and the frame ends.
    bool runEffects();
    void runPlay(zolt::dxt::event::InputInterface* input);
    void runBanners();
    void runFadeIn();
    void runFadeOut();
    void drawPlayArea(zolt::dxt::DirectGraphics& graphics);
    void drawCover(zolt::dxt::DirectGraphics& graphics, std::uint32_t colour);
    void drawPause(zolt::dxt::DirectGraphics& graphics);

    std::int32_t fadeCounter = 0;
    std::int32_t phase = PHASE_FADE_IN | PHASE_PLAY;
    zolt::ZString stageFile;
    bool holdColourActive = false;
    zolt::dxt::Color holdColour;
    std::unique_ptr<zolt::dxt::material::Texture> fadeTexture;
    std::unique_ptr<TextureCache> textureCache;
    GameSettings* settings;
    std::unique_ptr<stage::StageData> stage;
    std::unique_ptr<SceneLink> sceneLink;
    std::unique_ptr<kova::adv::effect::EffectLayer> effectLayer;
    std::unique_ptr<SceneObjects> objects;
    std::unique_ptr<SceneHud> hud;
    std::unique_ptr<SceneBanner> missionBanner;
    std::unique_ptr<SceneBanner> startBanner;
    std::unique_ptr<SceneBanner> clearBanner;
    std::unique_ptr<zolt::dxt::material::Texture> pauseTexture;
    std::unique_ptr<zolt::dxt::material::Texture> returnMenuTexture;
    zolt::sound::ISound* bgm = nullptr;
    std::unique_ptr<ActionParts> parts;
    // Taken by release while the stage is in play; none after init.
    std::optional<KeptPlay> keptPlay;
};

class ActionSceneHerb final : public ActionScene {
public:
    using ActionScene::ActionScene;

    // Also clears the herbs collected on an earlier visit.
    void init() override;

protected:
    std::unique_ptr<stage::StageData> createStage() override;
    // Exactly five herbs among the collected item codes.
    bool isStageCleared() override;
    zolt::ZString getBgmFile() override { return u"sound/herb_stage.mid"; }
};

} // namespace vesk::action
