/*
 * Checks the bar drawn at an enemy's position: a red strip of full width and over it a yellow one
 * as long as the share of life left. The display keeps no life of its own; position, width, life
 * and maximum come with each drawBar call.
 */
#include "game/action/enemy_life_display.h"

#include "tests/game/action/display_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::cmp {
namespace {

class EnemyLifeDisplayTest : public test::DisplayFixture {
protected:
    EnemyLifeDisplayTest() { display.load(device); }

    EnemyLifeDisplay display;
};

TEST_F(EnemyLifeDisplayTest, RedUnderYellowCentredOnTheEnemy) {
    struct Case {
        int life;
        float yellow;
    };
    // 7 of 35 is a fifth of 26, or 5.2. Life below 0 or above the maximum is held to the ends, and
    // an empty yellow strip is still drawn, with length 0.
    for (const Case c : {Case{35, 26.0f}, Case{7, 5.2f}, Case{0, 0.0f}, Case{-4, 0.0f}, Case{50, 26.0f}}) {
        const auto draws = drawsOf([&](auto& g) {
            g.centerOrigin = true;
            display.drawBar(g, 100, 40, 26, c.life, 35);
            EXPECT_TRUE(g.centerOrigin);
        });
        ASSERT_EQ(draws.size(), 2u) << c.life;
        EXPECT_EQ(draws[0].texture, display.getBackTexture()->getTexture());
        EXPECT_FLOAT_EQ(draws[0].scaling.x, 26.0f);
        EXPECT_EQ(draws[1].texture, display.getFrontTexture()->getTexture());
        EXPECT_FLOAT_EQ(draws[1].scaling.x, c.yellow) << c.life << " of 35";
        for (const auto& draw : draws) {
            // Both strips start at 100 - 26 / 2 = 87, so the yellow one shrinks towards the left
            // edge.
            EXPECT_FLOAT_EQ(draw.translation.x, 87.0f);
            EXPECT_FLOAT_EQ(draw.translation.y, 40.0f);
            EXPECT_FLOAT_EQ(draw.scaling.y, 1.0f);
        }
    }
}

TEST_F(EnemyLifeDisplayTest, NothingWithoutAMaximumOrBeforeLoad) {
    EXPECT_TRUE(drawsOf([&](auto& g) { display.drawBar(g, 100, 40, 26, 3, 0); }).empty());
    EnemyLifeDisplay unloaded;
    EXPECT_TRUE(drawsOf([&](auto& g) { unloaded.drawBar(g, 100, 40, 26, 3, 5); }).empty());
}

} // namespace
} // namespace vesk::action::cmp
