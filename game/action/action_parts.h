// The parts the action scene runs but does not define: the objects of the stage (the object manager
// and its characters), the heads-up display and the banners. ActionParts makes them for each visit, so
// that the scene's phases work with whichever display and object classes the game provides.
#pragma once

#include "game/stage/stage_objects.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}
namespace zolt::dxt::event {
class InputInterface;
}
namespace zolt::sound {
class SoundManager;
}
namespace vesk {
class GameSettings;
}
namespace vesk::action::data {
class PlayerData;
}
namespace vesk::action::stage {
class StageData;
}
namespace vesk::action::obj {
struct Camera;
}

namespace vesk::action {

// Where the player stands and what she has left: what a device reset keeps of her.
struct PlayerState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t facing = 0;
    std::int32_t life = 0;
    std::int32_t skill = 0;
};

// The objects of the stage as the scene drives them; the stage's side is StageObjects.
class SceneObjects : public stage::StageObjects {
public:
    // The player as the getters below report her.
    PlayerState playerState() const {
        return {getPlayerX(), getPlayerY(), getPlayerFacing(), getPlayerLife(), getPlayerSkill()};
    }
    // After resetPlayer: the player's facing, life and skill as the state has them, at its point, and
    // the camera on her.
    virtual void restorePlayer(const PlayerState& state) = 0;
    // Makes the player and loads every object's pictures.
    virtual void createPlayerAndLoad(platform::gfx::Device& device) = 0;
    // One frame of play; true once the player has finished dying or fell out of the stage.
    virtual bool update(zolt::dxt::event::InputInterface* input) = 0;
    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;
    // The player back at the point, facing right with full life, and the camera on it.
    virtual void resetPlayer(std::int32_t x, std::int32_t y) = 0;
    // Deletes the attacks, effects, heal items, enemies and spirits; lets the special items go.
    virtual void clearForRestart() = 0;
    virtual void setCameraStageSize(std::int32_t width, std::int32_t height) = 0;
    // Null when the objects keep no camera.
    virtual obj::Camera* getCamera() { return nullptr; }
    // -1 without a player.
    virtual std::int32_t getPlayerLife() const = 0;
    virtual std::int32_t getPlayerSkill() const = 0;
    virtual std::int32_t getSoakGauge() const = 0;
    // The combo count of this frame.
    virtual std::int32_t updateCombo() = 0;
};

// The gauges, the combo display and the skill background.
class SceneHud {
public:
    virtual ~SceneHud() = default;
    virtual void load(platform::gfx::Device& device) = 0;
    // One frame of the display with the player's values.
    virtual void update(std::int32_t life, std::int32_t skill, std::int32_t soak, std::int32_t combo) = 0;
    // The life gauge shows 0 and its delayed bar has caught up.
    virtual bool isLifeShownEmpty() const = 0;
    // Life and skill at their maximum at once, the flower gauge at 0.
    virtual void fill() = 0;
    // Drawn under the map.
    virtual void drawBackground(zolt::dxt::DirectGraphics& graphics) = 0;
    // The gauges and the combo display, over the objects.
    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;
    virtual void selectSkillBackground(std::int32_t index) = 0;
};

// A picture that fades in, holds, and fades out on request.
class SceneBanner {
public:
    virtual ~SceneBanner() = default;
    virtual void load(platform::gfx::Device& device) = 0;
    // Fades in from the start.
    virtual void start() = 0;
    virtual void startFadeOut() = 0;
    // One frame; true while the banner is shown to the end of its hold.
    virtual bool update() = 0;
    virtual bool isIdle() const = 0;
    virtual void draw(zolt::dxt::DirectGraphics& graphics) = 0;
};

struct BannerSpec {
    const char16_t* image;
    std::int32_t x;
    std::int32_t y;
    std::int32_t fadeInStep;
    std::int32_t fadeOutStep;
    std::int32_t holdFrames;
};

class TextureCache;
struct SceneLink;

// What the objects are wired to; none of it is owned by them.
struct ObjectsContext {
    TextureCache* textureCache = nullptr;
    GameSettings* settings = nullptr;
    data::PlayerData* playerData = nullptr;
    stage::StageData* stage = nullptr;
    SceneLink* sceneLink = nullptr;
    zolt::sound::SoundManager* soundManager = nullptr;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
};

class ActionParts {
public:
    virtual ~ActionParts() = default;
    virtual std::unique_ptr<SceneObjects> createObjects(const ObjectsContext& context) = 0;
    // Null for a stage shown without gauges.
    virtual std::unique_ptr<SceneHud> createHud(SceneObjects& objects) = 0;
    // Null for a banner with nothing to show, which passes at once.
    virtual std::unique_ptr<SceneBanner> createBanner(const BannerSpec& spec) = 0;
};

} // namespace vesk::action
