/*
 * Follows a spirit from its slow rise through homing to being drained by a receiver, and then the
 * burst that the draining starts. The spirit's power decides its life, its size and how fast it is
 * drained; the receiver collects the drained amount in soakGauge and runs its burst on
 * burstCounter, which is -1 when idle. No pictures are loaded here, so the drawing tests cover
 * objects without them.
 */
#include "game/objects/evil_spirit.h"

#include "game/objects/evil_spirit_receiver.h"
#include "graphics/draw/direct_graphics.h"
#include "platform/gfx/test/recording_device.h"

#include <gtest/gtest.h>

namespace vesk::action::obj::test {
namespace {

// The default power matters because a spirit with none is finished at its first update.
void place(EvilSpirit& spirit, std::int32_t x, std::int32_t y, std::int32_t power = 100) {
    spirit.x = x;
    spirit.y = y;
    spirit.power = power;
}

TEST(EvilSpiritTest, StartsAsASpiritWithoutGravityOrPower) {
    EvilSpirit spirit;
    EXPECT_EQ(spirit.kind, KIND_SPIRIT);
    EXPECT_EQ(spirit.flags, 0u);
    EXPECT_EQ(spirit.frameDelay, 5);
    EXPECT_EQ(spirit.weight, 0);
    EXPECT_FLOAT_EQ(spirit.scale, 1.0f);
    EXPECT_TRUE(spirit.update()) << "a spirit without power is finished";
}

// The first frame does not move, the second does, and so on in turn. The spirit needs some power
// here, or update would report it finished.
TEST(EvilSpiritTest, RisesAPixelEverySecondFrame) {
    EvilSpirit spirit;
    spirit.power = 5;
    spirit.y = 100;
    std::vector<std::int32_t> ys;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(spirit.update());
        ys.push_back(spirit.y);
    }
    EXPECT_EQ(ys, (std::vector<std::int32_t>{100, 99, 99, 98}));
}

struct HomingCase {
    int fromX, fromY;
    int toX, toY;
    int heading;
};

// The speeds fit 5 x (1 - (d / 300)²), cut to whole pixels: almost 5 close by, 4.44 at 100 and 0
// at 300. A step that would pass the target lands on it instead. Headings are in degrees with y
// pointing down, so 90 is straight down and 180 is left.
TEST(EvilSpiritTest, HomesFasterNearerAndOnlyWithinThreeHundredPixels) {
    const HomingCase cases[] = {
        {1300, 500, 1300, 500, 180}, // exactly 300 away: speed 0
        {1301, 500, 1301, 500, 180}, // 301 away: no move at all
        {1003, 500, 1000, 500, 180}, // 3 to the right: 4 left (4.9995) passes the target and snaps on it
        {1000, 400, 1000, 404, 90},  // 100 above: down by trunc(5 x 8 / 9) = 4
    };
    for (const HomingCase& c : cases) {
        EvilSpirit spirit;
        place(spirit, c.fromX, c.fromY);
        spirit.homeTo(1000, 500);
        EXPECT_EQ(spirit.x, c.toX) << "from " << c.fromX << "," << c.fromY;
        EXPECT_EQ(spirit.y, c.toY) << "from " << c.fromX << "," << c.fromY;
        EXPECT_EQ(spirit.heading, c.heading);
    }
}

// The distance is about 141, giving a speed near 3.9 shared between both axes. Whole-pixel steps
// could keep missing the target, so the exact arrival depends on the snap; the limit of 200 ends
// the loop if it fails.
TEST(EvilSpiritTest, ADiagonalSpiritReachesTheReceiverExactly) {
    EvilSpirit spirit;
    place(spirit, 1100, 600);
    int frames = 0;
    while ((spirit.x != 1000 || spirit.y != 500) && frames < 200) {
        spirit.homeTo(1000, 500);
        ++frames;
    }
    EXPECT_EQ(spirit.heading, 225);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(spirit.x, 1000);
    EXPECT_EQ(spirit.y, 500);
}

struct AbsorbCase {
    int power;
    int drained;
};

// The drain is the square of the whole hundreds in the power: 199 counts as 1 and gives 1, 350
// counts as 3 and gives 9. The scale is the remaining power over 100, so 350 shrinks to 3.41.
// Absorbing also starts an idle burst at 0.
TEST(EvilSpiritReceiverTest, DrainsMoreFromStrongerSpiritsAndShrinksThem) {
    const AbsorbCase cases[] = {{100, 1}, {101, 1}, {199, 1}, {200, 4}, {250, 4}, {350, 9}, {400, 16}};
    for (const AbsorbCase& c : cases) {
        EvilSpiritReceiver receiver;
        EvilSpirit spirit;
        place(spirit, 0, 0, c.power);
        receiver.absorb(spirit);
        EXPECT_EQ(receiver.soakGauge, c.drained) << c.power;
        EXPECT_EQ(spirit.power, c.power - c.drained);
        EXPECT_FLOAT_EQ(spirit.scale, static_cast<float>((c.power - c.drained) / 100.0));
        EXPECT_EQ(receiver.burstCounter, 0);
    }
}

// 995 + 9 would be 1004 and is held at 1000, while the spirit pays the full 9 and falls from 350
// to 341.
TEST(EvilSpiritReceiverTest, TheGaugeStopsAtAThousandWhileTheSpiritStillLoses) {
    EvilSpiritReceiver receiver;
    receiver.soakGauge = 995;
    EvilSpirit spirit;
    place(spirit, 0, 0, 350);
    receiver.absorb(spirit);
    EXPECT_EQ(receiver.soakGauge, 1000);
    EXPECT_EQ(spirit.power, 341);
    receiver.burstCounter = 12;
    receiver.absorb(spirit);
    EXPECT_EQ(receiver.burstCounter, 12) << "a running burst goes on";
}

TEST(EvilSpiritReceiverTest, ABurstSpawnsThreeRisingPiecesAndLastsSeventyOneFrames) {
    EvilSpiritReceiver receiver;
    EXPECT_EQ(receiver.kind, KIND_RECEIVER);
    EXPECT_EQ(receiver.flags, 0u);
    EXPECT_FALSE(receiver.update());
    EXPECT_EQ(receiver.burstCounter, -1);
    receiver.screenX = 100;
    receiver.screenY = 200;
    receiver.facing = 1;
    receiver.burstCounter = 0;
    std::vector<std::int32_t> spawnXs;
    int frames = 0;
    while (receiver.burstCounter >= 0 && frames < 200) {
        const std::size_t before = receiver.particles.size();
        receiver.update();
        // A spawn is noticed by the list growing, so this would miss a piece added in the same
        // update that removes another.
        if (receiver.particles.size() > before) {
            spawnXs.push_back(receiver.particles.back()->startX);
        }
        if (frames == 0) {
            const auto& first = *receiver.particles.at(0);
            EXPECT_EQ(first.life, 30);
            // The new piece is already moved in the update that makes it: 200 - 1.7 = 198.3.
            EXPECT_EQ(first.y, 198) << "one update rising by 1.7, truncated";
            EXPECT_EQ(first.alphaDecayStart, 10);
            EXPECT_EQ(first.scaleDecayStart, 10);
        }
        ++frames;
    }
    EXPECT_EQ(frames, 71);
    EXPECT_EQ(spawnXs, (std::vector<std::int32_t>{100, 103, 97})) << "toward its facing, then the other side";
    EXPECT_TRUE(receiver.particles.empty()) << "each piece is removed after its 31st update";
}

TEST(EvilSpiritReceiverTest, AnIdleReceiverDrawsNothingAndOneWithoutItsPieceDrawsNoPieces) {
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    zolt::dxt::DirectGraphics graphics(&device);
    EvilSpiritReceiver receiver;
    receiver.burstCounter = 0;
    receiver.update();
    ASSERT_EQ(receiver.particles.size(), 1u);
    // A piece exists by now, yet without MS_SOAK the receiver refuses to draw. With the flag it
    // reports drawing, but no quads come out because the piece has no picture.
    EXPECT_FALSE(receiver.draw(graphics));
    receiver.flags = MS_SOAK;
    EXPECT_TRUE(receiver.draw(graphics));
    graphics.flushQuads();
    EXPECT_TRUE(device.primitives().empty());
}

TEST(EvilSpiritTest, ASpiritWithoutItsPicturesOrEmitterStillRunsAndDraws) {
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    zolt::dxt::DirectGraphics graphics(&device);
    EvilSpirit spirit;
    spirit.power = 1;
    EXPECT_FALSE(spirit.update());
    EXPECT_TRUE(spirit.draw(graphics));
}

} // namespace
} // namespace vesk::action::obj::test
