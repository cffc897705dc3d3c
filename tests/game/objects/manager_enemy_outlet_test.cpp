/*
 * Checks that what an enemy asks of its outlet ends up in the manager's lists, set up as the
 * request says. Slashes, tackles and needles go into the enemy attacks and drops into the healing
 * items. The manager supplies the outlet itself and hands it to each enemy it creates. The last
 * test follows a tackle shared between a slime and the attack list, where the slime has to drop
 * its pointer before the tackle is deleted.
 */
#include "game/objects/manager_enemy_outlet.h"

#include "game/objects/attacks.h"
#include "game/objects/object_manager.h"
#include "game/objects/slime1.h"

#include <gtest/gtest.h>

namespace vesk::action::obj::test {
namespace {

// Makes slimes only.
class SlimeFactory : public ObjectFactory {
public:
    std::unique_ptr<Player> createPlayer() override { return nullptr; }
    // Other ids give null, and the outlet is left unset, so the link checked below can only come
    // from the manager.
    std::unique_ptr<Enemy> createEnemy(std::int32_t id) override {
        return id == ENEMY_SLIME1 ? std::make_unique<Slime1>() : nullptr;
    }
    void loadSpiritTextures(ObjectManager&, platform::gfx::Device&) override {}
};

class ManagerEnemyOutletTest : public ::testing::Test {
protected:
    // Declared first because the outlet below is a reference obtained from it.
    ObjectManager manager;
    ManagerEnemyOutlet& outlet = manager.getEnemyOutlet();
    zolt::dxt::material::TextureState image{false};
};

TEST_F(ManagerEnemyOutletTest, SlashesBecomeInertEnemyAttacksThatKeepTheirSide) {
    outlet.addSlash({.damage = 2,
                     .knockBackX = 3,
                     .knockBackY = -1,
                     .stun = 1,
                     .delay = 0,
                     .lifetime = 1,
                     .piercing = true,
                     .x = 120,
                     .y = 80,
                     .rect = {34, -6, -12, 12, -10, 10},
                     .hitImage = &image});
    outlet.addSlash({.randomAngle = true, .damage = 1, .x = 5, .y = 6, .rect = {-27, 26, -27, 27, -34, 34}});
    ASSERT_EQ(manager.enemyAttacks.size(), 2);
    auto* slash = dynamic_cast<Slash*>(manager.enemyAttacks[0]);
    ASSERT_NE(slash, nullptr);
    // The cast to Slash alone would also accept a class derived from it, so this rules out the
    // random kind for a request without randomAngle.
    EXPECT_EQ(dynamic_cast<SlashRandom*>(manager.enemyAttacks[0]), nullptr);
    EXPECT_NE(dynamic_cast<SlashRandom*>(manager.enemyAttacks[1]), nullptr);
    EXPECT_EQ(slash->kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(slash->flags, MS_INVINCIBLE);
    EXPECT_EQ(slash->facing, 0);
    EXPECT_EQ(slash->x, 120);
    EXPECT_EQ(slash->y, 80);
    EXPECT_EQ(slash->damage, 2);
    EXPECT_EQ(slash->knockBackX, 3);
    EXPECT_EQ(slash->knockBackY, -1);
    EXPECT_EQ(slash->stun, 1);
    EXPECT_EQ(slash->delay, 0);
    EXPECT_EQ(slash->lifetime, 1);
    EXPECT_TRUE(slash->piercing);
    ASSERT_NE(slash->getHitImage(), nullptr);
    // The slash gets a separate state that shares the texture, so changes to one state do not show
    // in the other.
    EXPECT_NE(slash->getHitImage(), &image) << "a state of the slash's own";
    EXPECT_EQ(slash->getHitImage()->getTexture(), image.getTexture());
    EXPECT_EQ(slash->hitSound, nullptr);
    EXPECT_EQ(slash->manager, &manager);
    ASSERT_EQ(slash->hitRects.size(), 1u);
    EXPECT_EQ(slash->hitRects[0].xOffset, 34);
    // A slash is created invincible and its first update clears that, so it becomes active one
    // update after it appears.
    EXPECT_FALSE(slash->update()) << "inert for its first update";
    EXPECT_EQ(slash->flags, 0u);
}

TEST_F(ManagerEnemyOutletTest, TacklesAndNeedlesGoIntoTheEnemyAttacksAndDropsIntoTheHealingItems) {
    // The returned pointer is the same object that the manager's list holds, so the caller may
    // watch it but must not delete it.
    ActionObject* tackle = outlet.addTackle({.facingRight = true,
                                             .damage = 3,
                                             .knockBackX = 10,
                                             .knockBackY = -1,
                                             .stun = 1,
                                             .rect = {0, 0, -18, 18, -15, 15},
                                             .hitImage = &image});
    ASSERT_EQ(manager.enemyAttacks.size(), 1);
    EXPECT_EQ(manager.enemyAttacks[0], tackle);
    EXPECT_NE(dynamic_cast<Tackle*>(tackle), nullptr);
    EXPECT_EQ(tackle->flags, MS_INVINCIBLE);
    EXPECT_TRUE(tackle->isFacingRight());
    // The target is straight below the start, hence the angle of 90, and the needle starts at 60 +
    // 15 = 75.
    outlet.fireNeedle(
        {.x = 50, .y = 60, .targetX = 50, .targetY = 500, .picture = &image, .hitImage = &image});
    ASSERT_EQ(manager.enemyAttacks.size(), 2);
    auto* needle = dynamic_cast<Needle*>(manager.enemyAttacks[1]);
    ASSERT_NE(needle, nullptr);
    EXPECT_EQ(needle->y, 75) << "15 pixels below the bee";
    EXPECT_EQ(needle->angle, 90);
    EXPECT_EQ(needle->manager, &manager);
    outlet.addHealItem(std::make_unique<Cherry>());
    EXPECT_EQ(manager.healItems.size(), 1);
}

// The factory has to be set before createEnemy, which builds the slime through it.
TEST_F(ManagerEnemyOutletTest, EnemiesFromTheManagerUseItsOutlet) {
    manager.setObjectFactory(std::make_unique<SlimeFactory>());
    const std::unique_ptr<Enemy> slime = manager.createEnemy(ENEMY_SLIME1);
    EXPECT_EQ(slime->outlet, &outlet);
}

TEST_F(ManagerEnemyOutletTest, ASlimeLetsGoOfATackleThatHitThePlayer) {
    Slime1 slime;
    slime.manager = &manager;
    slime.outlet = &outlet;
    slime.setupAnimations();
    slime.aiState = AI_ATTACK;
    // The slime is its own target, so it is sure to be within reach and starts its tackle at once.
    slime.think(slime.x, slime.y);
    ASSERT_NE(slime.tackle, nullptr);
    ActionObject* tackle = slime.tackle;
    tackle->update();
    tackle->flags = MS_DEAD; // as a hit on the player leaves it
    // The slime sees the dead flag and clears its pointer while the tackle still exists. Only
    // after that may the attack be removed and deleted; in the other order this call would read
    // freed memory.
    slime.think(slime.x, slime.y);
    EXPECT_EQ(slime.tackle, nullptr);
    EXPECT_TRUE(tackle->update()) << "the next attack update finishes it";
    // remove only takes the attack out of the list and hands it over, so it has to be deleted
    // here.
    delete manager.enemyAttacks.remove(0);
    slime.think(slime.x, slime.y);
    EXPECT_EQ(manager.enemyAttacks.size(), 0) << "a hop under way makes no second tackle";
}

} // namespace
} // namespace vesk::action::obj::test
