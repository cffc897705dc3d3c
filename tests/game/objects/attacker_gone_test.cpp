// Blows and hit flashes that outlive the enemy who struck: the game's four enemies, with their pictures
// in the texture cache, hit the stand-in player on the floor; the enemy is then deleted (as a map change
// does) and its attacks and flashes go on being updated and drawn. Under the address sanitizer a flash
// or an attack that still drew through the enemy's own picture state would stop the test.
#include "game/action/texture_cache.h"
#include "game/objects/attack_effect.h"
#include "game/objects/attacks.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "graphics/draw/direct_graphics.h"
#include "tests/game/objects/floor_play.h"
#include "tests/graphics/texture_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

// An enemy kind: its pictures (cut into cells of its size, or loaded whole), how it is made and, for
// a flyer, how far above the player's position it hovers (0: it walks on the floor).
struct EnemyKind {
    std::string name;
    int hoverAbove;
    int cell;
    std::vector<std::string> gridPictures;
    std::vector<std::string> wholePictures;
    std::function<std::unique_ptr<Enemy>()> make;
};

const std::vector<EnemyKind>& enemyKinds() {
    static const std::vector<EnemyKind> kinds = {
        {"slime",
         0,
         64,
         {"image/slime1.ztx", "image/slime1_damage.ztx", "image/slime1_atk.ztx"},
         {"image/tackle.ztx"},
         [] { return std::make_unique<Slime1>(); }},
        {"snake",
         0,
         64,
         {"image/snake.ztx", "image/snake_walk.ztx", "image/snake_damage.ztx", "image/snake_atk.ztx"},
         {"image/slash_small.ztx"},
         [] { return std::make_unique<Snake>(); }},
        {"centipede",
         0,
         128,
         {"image/mukade.ztx", "image/mukade_damage.ztx", "image/mukade_atk.ztx"},
         {"image/slash_cross.ztx"},
         [] { return std::make_unique<Centipede>(); }},
        {"bee",
         28,
         32,
         {"image/bee.ztx", "image/bee_damage.ztx", "image/bee_atk.ztx"},
         {"image/slash_small.ztx", "image/slash_cross.ztx", "image/needle.ztx"},
         [] { return std::make_unique<KillerBee>(); }},
    };
    return kinds;
}

// The enemies' pictures are in the texture cache, and every frame is drawn.
class AttackerGoneTest : public zolt::dxt::test::TextureFixture, protected FloorPlay {
protected:
    AttackerGoneTest() {
        manager.textureCache = &cache;
        for (const EnemyKind& kind : enemyKinds()) {
            for (const std::string& path : kind.gridPictures) {
                writePacked(path, kind.cell * 16, kind.cell);
            }
            for (const std::string& path : kind.wholePictures) {
                writePacked(path, 48, 48);
            }
        }
    }
    ~AttackerGoneTest() override {
        // The objects go before the pictures they draw, as in the action scene.
        manager.activeEnemies.deleteAll();
        manager.enemyAttacks.deleteAll();
        manager.effects.deleteAll();
        cache.destroy();
    }
    // Standing unhurt on the floor at its place.
    void freshPlayer() {
        player().x = PLAYER_X;
        player().y = FLOOR_TOP - 16;
        player().vx = player().vy = 0.0f;
        player().flags = MS_STAND;
        player().damageTimer = player().invincibleTimer = player().stunTimer = -1;
        player().life = 100;
    }

    // The enemy with its pictures loaded, placed as the stage does and active at once.
    Enemy& place(const EnemyKind& kind, int x) {
        std::unique_ptr<Enemy> enemy = kind.make();
        enemy->manager = &manager;
        enemy->loadTextures(device);
        Enemy& placed = placeOnFloor(std::move(enemy), x);
        if (kind.hoverAbove > 0) {
            placed.y = player().y - kind.hoverAbove;
        }
        return placed;
    }
    // One frame of play and its drawing; the number of hit flashes drawn.
    std::size_t playAndDraw() {
        manager.update(nullptr);
        graphics.startSprite();
        manager.draw(graphics);
        graphics.endSprite();
        const std::size_t flashes = graphics.queuedQuads();
        graphics.flushQuads();
        graphics.endFrame();
        return flashes;
    }
    // Frames until the condition holds, at most limit; false when it never did.
    bool playUntil(int limit, const std::function<bool()>& condition) {
        for (int frame = 0; frame < limit; ++frame) {
            playAndDraw();
            if (condition()) {
                return true;
            }
        }
        return false;
    }
    bool needleInFlight() const {
        for (const AttackObject* attack : manager.enemyAttacks) {
            if (dynamic_cast<const Needle*>(attack)) {
                return true;
            }
        }
        return false;
    }
    // The flashes drawn in the frames until the last one has ended.
    std::size_t flashesUntilAllEnd() {
        std::size_t drawn = 0;
        for (int frame = 0; frame < 20 && !manager.effects.empty(); ++frame) {
            drawn += playAndDraw();
        }
        return drawn;
    }

    TextureCache cache;
    zolt::dxt::DirectGraphics graphics{&device};
};

TEST_F(AttackerGoneTest, AnEnemyDeletedRightAfterItsBlowLandedLeavesItsFlashDrawingToTheEnd) {
    for (const EnemyKind& kind : enemyKinds()) {
        SCOPED_TRACE(kind.name);
        freshPlayer();
        place(kind, kind.hoverAbove > 0 ? PLAYER_X : PLAYER_X + 40);
        ASSERT_TRUE(playUntil(300, [&] { return player().life < 100; })) << "the enemy hit the player";
        ASSERT_FALSE(manager.effects.empty());
        manager.activeEnemies.deleteAll();
        EXPECT_GT(flashesUntilAllEnd(), 0u) << "the flash is drawn after its attacker is gone";
        EXPECT_TRUE(manager.effects.empty());
        manager.enemyAttacks.deleteAll();
    }
}

TEST_F(AttackerGoneTest, ANeedleFiredByABeeThatIsGoneStillHitsAndFlashes) {
    const EnemyKind& bee = enemyKinds().back();
    place(bee, PLAYER_X + 150);
    ASSERT_TRUE(playUntil(300, [&] { return needleInFlight(); }));
    ASSERT_EQ(player().life, 100) << "the bee's slashes fall short";
    manager.activeEnemies.deleteAll();
    ASSERT_TRUE(playUntil(100, [&] { return player().life < 100; })) << "the needle flew on and hit";
    EXPECT_FALSE(needleInFlight()) << "spent on its hit";
    EXPECT_GT(flashesUntilAllEnd(), 0u);
}

} // namespace
} // namespace vesk::action::obj::test
