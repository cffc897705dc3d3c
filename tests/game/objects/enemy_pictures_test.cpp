/*
 * Loads each enemy's pictures from files written by the test and checks how they are cut into
 * cells, then checks what an enemy draws. Loading goes through the manager's TextureCache, so a
 * picture asked for twice is one shared texture, looked up by path. The cache and the files live
 * as long as the fixture, which makes the order of loading within a test matter.
 */
#include "game/action/texture_cache.h"
#include "game/objects/centipede.h"
#include "game/objects/killer_bee.h"
#include "game/objects/object_manager.h"
#include "game/objects/slime1.h"
#include "game/objects/snake.h"
#include "graphics/draw/direct_graphics.h"
#include "tests/game/objects/recording_outlet.h"
#include "tests/graphics/texture_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vesk::action::obj::test {
namespace {

struct PictureCase {
    std::u16string path;
    // -1: loaded whole.
    int frames;
};

// Keeps one byte of each character, which is enough only for plain ASCII paths like those used
// here.
std::string narrow(const std::u16string& path) {
    return std::string(path.begin(), path.end());
}

class EnemyPicturesTest : public zolt::dxt::test::TextureFixture {
protected:
    EnemyPicturesTest() { manager.textureCache = &cache; }

    // Writes every picture 16 cells wide, loads the enemy's textures and checks each picture's cells.
    void loadAndCheck(Enemy& enemy, int cell, const std::vector<PictureCase>& expected) {
        // The files must exist before loadTextures runs. Each is one row of 16 cells, for example
        // 1024 x 64 for a cell of 64, so a frame count such as 3 or 13 can come only from what the
        // loader asked for and not from the picture's width.
        for (const PictureCase& picture : expected) {
            writePacked(narrow(picture.path), cell * 16, cell);
        }
        enemy.manager = &manager;
        enemy.loadTextures(device);
        for (const PictureCase& picture : expected) {
            const zolt::dxt::material::Texture* texture = cache.find(picture.path);
            ASSERT_NE(texture, nullptr) << narrow(picture.path);
            EXPECT_EQ(texture->getFrameCount(), picture.frames) << narrow(picture.path);
            // A picture loaded whole has a count of -1 and no cell to measure.
            if (picture.frames > 0) {
                EXPECT_EQ(texture->getCellWidth(), cell) << narrow(picture.path);
            }
        }
        EXPECT_EQ(enemy.getAttackSprite()->getTexture(), cache.find(enemy.getAttackImage()));
        EXPECT_TRUE(enemy.hasFlags(MS_STAND)) << "set up standing";
    }

    TextureCache cache;
    ObjectManager manager;
};

TEST_F(EnemyPicturesTest, TheSnakesWaitLoaderCutsItsPictureIntoThreeBeforeTheJumpAsksForFour) {
    Snake snake;
    loadAndCheck(snake, 64,
                 {{u"image/snake.ztx", 3},
                  {u"image/snake_walk.ztx", 4},
                  {u"image/snake_damage.ztx", 1},
                  {u"image/snake_atk.ztx", 13},
                  {u"image/slash_small.ztx", -1}});
    // Wait and jump share one path. The first request cuts the picture into 3 and the cache hands
    // the same texture to the second, so swapping the two loads would change the wait animation's
    // frame count.
    EXPECT_EQ(snake.motionSprite(Motion::jumpUp)->getTexture(),
              snake.motionSprite(Motion::wait)->getTexture());
    EXPECT_EQ(snake.slashSprite->getTexture(), cache.find(u"image/slash_small.ztx"));
}

TEST_F(EnemyPicturesTest, SlimeBeeAndCentipedePictures) {
    Slime1 slime;
    loadAndCheck(slime, 64,
                 {{u"image/slime1.ztx", 4},
                  {u"image/slime1_damage.ztx", 1},
                  {u"image/slime1_atk.ztx", 2},
                  {u"image/tackle.ztx", -1}});
    EXPECT_EQ(slime.tackleSprite->getTexture(), cache.find(u"image/tackle.ztx"));
    KillerBee bee;
    loadAndCheck(bee, 32,
                 {{u"image/bee.ztx", 2},
                  {u"image/bee_damage.ztx", 1},
                  {u"image/bee_atk.ztx", 12},
                  {u"image/slash_small.ztx", -1},
                  {u"image/slash_cross.ztx", -1},
                  {u"image/needle.ztx", -1}});
    EXPECT_EQ(bee.needleSprite->getTexture(), cache.find(u"image/needle.ztx"));
    EXPECT_EQ(bee.crossSlashSprite->getTexture(), cache.find(u"image/slash_cross.ztx"));
    EXPECT_EQ(bee.smallSlashSprite->getTexture(), cache.find(u"image/slash_small.ztx"));
    // The centipede's slash picture is missing from its list because the bee's part above has
    // already written and cached it. Moving this part before the bee's would leave the picture
    // without a file.
    Centipede centipede;
    loadAndCheck(centipede, 128,
                 {{u"image/mukade.ztx", 8}, {u"image/mukade_damage.ztx", 1}, {u"image/mukade_atk.ztx", 16}});
    EXPECT_EQ(centipede.slashSprite->getTexture(), cache.find(u"image/slash_cross.ztx"));
}

TEST_F(EnemyPicturesTest, AHurtEnemyDrawsItsLifeBarAboveItsBodyThenItsSprite) {
    Slime1 slime;
    writePacked("image/slime1_damage.ztx", 64, 64);
    writePacked("image/slime1.ztx", 256, 64);
    writePacked("image/slime1_atk.ztx", 128, 64);
    writePacked("image/tackle.ztx", 32, 32);
    RecordingOutlet outlet;
    slime.outlet = &outlet;
    slime.manager = &manager;
    slime.loadTextures(device);
    slime.screenX = 300;
    slime.screenY = 200;
    slime.life = 20;
    slime.damage(5, 3, 0, 1);
    zolt::dxt::DirectGraphics graphics(&device);
    graphics.startSprite();
    EXPECT_TRUE(slime.draw(graphics));
    graphics.endSprite();
    ASSERT_EQ(outlet.lifeBars.size(), 1u);
    // The bar's y is the screen position, less 10 for the body's top edge, less a gap of 20. Its
    // width of 26 is the body from -13 to 13, and 20 - 5 = 15 life is left of 35.
    EXPECT_EQ(outlet.lifeBars[0], (std::vector<std::int32_t>{300, 200 - 10 - 20, 26, 15, 35}));
    ASSERT_EQ(device.spriteDraws().size(), 1u);
    EXPECT_EQ(device.spriteDraws()[0].texture, cache.find(u"image/slime1_damage.ztx")->getTexture());
}

// No textures are loaded, so draw has no sprite to show and returns false. The slime is never
// hurt: it first stands well and is then put into its death, and neither state may ask the outlet
// for a bar.
TEST_F(EnemyPicturesTest, NoLifeBarWhileWellOrDying) {
    Slime1 slime;
    RecordingOutlet outlet;
    slime.outlet = &outlet;
    zolt::dxt::DirectGraphics graphics(&device);
    slime.flags = MS_STAND;
    EXPECT_FALSE(slime.draw(graphics)) << "no sprite, nothing drawn";
    slime.die();
    slime.draw(graphics);
    EXPECT_TRUE(outlet.lifeBars.empty());
}

} // namespace
} // namespace vesk::action::obj::test
