// vesk::action::ManagedObjects: the action stage's objects as the object manager keeps them: the scene
// and the stage reach the manager, its camera and its player through it.
#pragma once

#include "game/action/action_parts.h"
#include "game/objects/object_manager.h"

#include <memory>

namespace vesk::action {

class ManagedObjects final : public SceneObjects {
public:
    // Both camera margins of the stage in play.
    static constexpr std::int32_t CAMERA_MARGIN = 100;
    static constexpr std::int32_t FULL_LIFE = 100;
    // The frames of a liberation, set at every start of the stage.
    static constexpr std::int32_t LIBERATION_TIME = 1000;

    ManagedObjects(const ObjectsContext& context, std::unique_ptr<obj::ObjectFactory> factory);

    obj::ObjectManager* getManager() const override { return &manager; }
    obj::Camera* getCamera() override { return &camera; }
    void preloadEnemyKinds() override { manager.preloadEnemyKinds(); }
    void clearMapObjects() override;
    void spawnEnemy(std::int32_t id, std::int32_t x, std::int32_t y) override;
    void addSpecialItem(obj::SpecialItem* item) override { manager.specialItems.add(item); }
    void shiftAll(std::int32_t dx, std::int32_t dy) override { manager.shiftAll(dx, dy); }
    void updateWithoutInput() override { manager.update(nullptr); }
    void placePlayer(std::int32_t x, std::int32_t y) override;
    std::int32_t getPlayerX() const override;
    std::int32_t getPlayerY() const override;
    std::uint8_t getPlayerFacing() const override;

    void createPlayerAndLoad(platform::gfx::Device& device) override;
    bool update(zolt::dxt::event::InputInterface* input) override { return manager.update(input); }
    void draw(zolt::dxt::DirectGraphics& graphics) override { manager.draw(graphics); }
    void resetPlayer(std::int32_t x, std::int32_t y) override;
    void restorePlayer(const PlayerState& state) override;
    void clearForRestart() override;
    void setCameraStageSize(std::int32_t width, std::int32_t height) override;
    std::int32_t getPlayerLife() const override;
    std::int32_t getPlayerSkill() const override;
    std::int32_t getSoakGauge() const override;
    std::int32_t updateCombo() override { return manager.updateCombo(); }

private:
    void letSpecialItemsGo();

    obj::Camera camera;
    // Mutable so that the objects the stage places can take the manager from a const adapter.
    mutable obj::ObjectManager manager;
};

} // namespace vesk::action
