/*
 * Steps single particles and emitters by calling update() by hand, so every expected position,
 * alpha or count follows from the number of calls. The first tests cover one particle: its life,
 * decay, motion and texture. The emitter tests swap the message box service for a recorder and
 * read refused ranges back from it, and small subclasses reach what the public interface does not
 * offer. The last tests draw on a real target and are skipped when that target could not be made.
 */
#include "graphics/draw/multi_random_particle.h"
#include "graphics/draw/particle.h"

#include "foundation/exceptions.h"
#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/sdl_draw_target.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zolt::dxt::effect2D {
namespace {

// Catches only the refusal of setDecay and hands back its text. The particle is taken by
// reference, so a caller can still look at the fields that were written before the throw.
std::u16string decayMessage(Particle& particle, int scaleRest, int alphaRest, int alphaDecrement,
                            float scaleDecrement) {
    try {
        particle.setDecay(scaleRest, alphaRest, alphaDecrement, scaleDecrement);
    } catch (const excp::IllegalArgumentException& e) {
        return e.getMessage();
    }
    return u"";
}

// A life of 30 means that updates 1 to 30 return false and the 31st returns true and sets
// finished. The other counts in these tests build on this extra update.
TEST(ParticleTest, LivesLifePlusOneUpdates) {
    Particle particle(30, 1.0f);
    for (int i = 0; i < 30; ++i) {
        ASSERT_FALSE(particle.update()) << "update " << i + 1;
    }
    EXPECT_FALSE(particle.finished);
    EXPECT_TRUE(particle.update());
    EXPECT_TRUE(particle.finished);
}

TEST(ParticleTest, FadesAndShrinksOverItsLastFrames) {
    Particle particle(30, 1.0f);
    // The rests count back from the end of the life: 30 - 20 = 10 is the start of both decays.
    particle.setDecay(20, 20, 10, 0.05f);
    EXPECT_EQ(particle.alphaDecayStart, 10);
    EXPECT_EQ(particle.scaleDecayStart, 10);
    for (int i = 0; i < 10; ++i) {
        particle.update();
    }
    EXPECT_EQ(particle.alpha, 255);
    EXPECT_FLOAT_EQ(particle.scale, 1.0f);
    // The eleventh update takes the first step: 255 - 10 = 245 and 1.0 - 0.05 = 0.95.
    particle.update();
    EXPECT_EQ(particle.alpha, 245);
    EXPECT_FLOAT_EQ(particle.scale, 0.95f);
    while (!particle.update()) {
    }
    // Updates 11 to 31 make 21 steps, the finishing update included: 255 - 21 × 10 = 45. Twenty
    // steps of 0.05 already bring the scale to zero, so the last one must be held there instead of
    // going negative.
    EXPECT_EQ(particle.alpha, 45);
    EXPECT_FLOAT_EQ(particle.scale, 0.0f);
}

TEST(ParticleTest, AlphaStopsAtZero) {
    Particle particle(10, 1.0f);
    // A rest of -1 leaves the scale decay off, and a rest equal to the life is accepted. Alpha
    // runs 255, 155, 55 and would then be -45, so it has to be held at 0.
    particle.setDecay(-1, 10, 100, 0.0f);
    while (!particle.update()) {
    }
    EXPECT_EQ(particle.alpha, 0);
    EXPECT_EQ(particle.scaleDecayStart, -1);
}

TEST(ParticleTest, RefusesDecaysItCannotRun) {
    struct Case {
        int scaleRest;
        int alphaRest;
        int alphaDecrement;
        float scaleDecrement;
        const char16_t* message;
    };
    // Each case has one value out of range for a life of 30, so the message can only come from the
    // test of that value. A rest of 0 and a decrement of 255 are still allowed.
    const Case cases[] = {
        {0, 40, 0, 0.0f,
         u"α値減少残り時間が不正です。存在時間以下にしてください。：alpha_rest_frame < exist_frame"},
        {40, 0, 0, 0.0f,
         u"スケーリング減少残り時間が不正です。存在時間以下にしてください。：scale_rest_frame < exist_frame"},
        {0, 0, 256, 0.0f, u"α値に不正なパラメータが指定されました。：decre_alpha > 255"},
        {0, 0, -1, 0.0f, u"α値に不正なパラメータが指定されました。：decre_alpha < 0"},
        {0, 0, 255, 1.5f, u"スケーリング値に不正なパラメータが指定されました。：decre_scale > 1.0f"},
        {0, 0, 0, -0.1f, u"スケーリング値に不正なパラメータが指定されました。：decre_scale < 0.0f"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh particle, because a refused call can leave some fields already
        // written.
        Particle particle(30, 1.0f);
        EXPECT_EQ(decayMessage(particle, c.scaleRest, c.alphaRest, c.alphaDecrement, c.scaleDecrement),
                  c.message);
    }
}

TEST(ParticleTest, ARestLongerThanTheLifeLeavesThatDecayOff) {
    Particle particle(30, 1.0f);
    // The returned message is not looked at. The helper only keeps the exception from ending the
    // test, so that the fields can be read afterwards.
    decayMessage(particle, 20, 40, 10, 0.05f);
    EXPECT_EQ(particle.alphaDecayStart, -1);
    // The scale's test comes after the alpha's, so it is never reached.
    EXPECT_EQ(particle.scaleDecayStart, -1);
    // The decrement is stored although the rest was refused, so a throw from setDecay does not
    // leave the particle as it was.
    EXPECT_EQ(particle.alphaDecrement, 10);
}

TEST(ParticleTest, MovesByItsVelocityTruncatedTowardZero) {
    Particle particle(10, 1.0f);
    // The whole position is truncated, not the distance moved: 200 - 1.7 = 198.3 gives 198 and 200
    // - 3.4 = 196.6 gives 196. Rounding would give 197 for the second, and truncating the distance
    // would give 199 and 197.
    particle.setMotion(100, 200, 0.0, -1.7, 0.0, 0.0);
    particle.update();
    EXPECT_EQ(std::pair(particle.x, particle.y), std::pair(100, 198));
    particle.update();
    EXPECT_EQ(std::pair(particle.x, particle.y), std::pair(100, 196));
}

TEST(ParticleTest, AccelerationAddsUpAsAMotionFromRest) {
    Particle particle(10, 1.0f);
    particle.setMotion(0, 0, 0.0, 0.0, 2.0, -2.0);
    std::vector<int> xs;
    for (int n = 1; n <= 4; ++n) {
        particle.update();
        xs.push_back(particle.x);
        // Opposite accelerations must mirror each other exactly. With a = 2 each position is a
        // whole number, so truncation plays no part here.
        EXPECT_EQ(particle.y, -particle.x);
    }
    // a × (n² + 1) / 2 for a = 2.
    EXPECT_EQ(xs, (std::vector<int>{2, 5, 10, 17}));
}

TEST(ParticleTest, TurnsByItsStep) {
    Particle particle(10, 1.0f);
    particle.angleStep = 15;
    particle.update();
    particle.update();
    EXPECT_EQ(particle.angle, 30);
}

TEST(ParticleTest, ASharedTextureTakesTheParticlesAlpha) {
    material::Texture texture;
    Particle particle(10, 1.0f);
    particle.alpha = 300;
    // The alpha of 300 is limited to 255 on its way to the texture. The texture is a local of this
    // test and stays its property, which is why ownsTexture() must be false.
    particle.setTexture(&texture);
    EXPECT_EQ(texture.getAlpha(), 255);
    EXPECT_FALSE(particle.ownsTexture());
}

TEST(MultiRandomParticleTest, PatternsChooseTheDirectionByTheirLowestBit) {
    struct Case {
        std::int32_t pattern;
        bool moves;
        double velocityX;
        double velocityY;
    };
    // Bits 1, 2, 4 and 8 give the signs (+,-), (-,-), (-,+) and (+,+) to the speeds 2 and 3. With
    // several bits set the lowest wins: 3 acts as 1 and 12 acts as 4. A pattern with none of the
    // four bits, such as 0 or 16, returns false.
    const Case cases[] = {{1, true, 2, -3}, {2, true, -2, -3}, {3, true, 2, -3}, {4, true, -2, 3},
                          {8, true, 2, 3},  {12, true, -2, 3}, {0, false, 0, 0}, {16, false, 0, 0}};
    for (const Case& c : cases) {
        // The speeds start at 99 to show that velocityOf writes zeros even when it returns false,
        // rather than leaving its outputs alone.
        double vx = 99;
        double vy = 99;
        EXPECT_EQ(MultiRandomParticle::velocityOf(c.pattern, 2, 3, vx, vy), c.moves)
            << "pattern " << c.pattern;
        EXPECT_EQ(std::pair(vx, vy), std::pair(c.velocityX, c.velocityY)) << "pattern " << c.pattern;
    }
}

class EmitterTest : public ::testing::Test {
protected:
    // The recorder is declared before the backend that refers to it, so it is built first and
    // destroyed last.
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
};

TEST_F(EmitterTest, ValidationNamesTheFirstBadRangeAndSetupGoesOnWithoutMotion) {
    struct Case {
        double vxs0, vxs1, vys0, vys1;
        float sc0, sc1;
        const char16_t* message;
    };
    // Signs are tested before order: 0 and -2 also break vxs0 <= vxs1, yet the message names the
    // negative value. A range with equal ends is accepted.
    const Case cases[] = {
        {-1, 2, 0, 0, 1, 1, u"引数の値が不正です。：vxs0 < 0"},
        {0, -2, 0, 0, 1, 1, u"引数の値が不正です。：vxs1 < 0"},
        {0, 0, -1, 0, 1, 1, u"引数の値が不正です。：vys0 < 0"},
        {0, 0, 0, -1, 1, 1, u"引数の値が不正です。：vys1 < 0"},
        {0, 0, 0, 0, -1, 1, u"引数の値が不正です。：sc0 < 0"},
        {0, 0, 0, 0, 1, -1, u"引数の値が不正です。：sc1 < 0"},
        {5, 2, 0, 0, 1, 1, u"引数の値が不正です。：vxs0 > vxs1"},
        {0, 0, 5, 2, 1, 1, u"引数の値が不正です。：vys0 > vys1"},
        {0, 0, 0, 0, 2, 1, u"引数の値が不正です。：sc0 > sc1"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        MultiRandomParticle emitter(10, 1, 0);
        emitter.setup(10, 20, c.vxs0, c.vxs1, c.vys0, c.vys1, 0, 0, c.sc0, c.sc1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        // After a refusal each table holds one neutral entry instead of being empty, so the
        // emitter has speeds and a scale to work with.
        EXPECT_EQ(emitter.getVelocityXTable(), std::vector<double>{0.0});
        EXPECT_EQ(emitter.getVelocityYTable(), std::vector<double>{0.0});
        EXPECT_EQ(emitter.getScaleTable(), std::vector<float>{1.0f});
    }
}

TEST_F(EmitterTest, RangesAreSampledInTenths) {
    MultiRandomParticle emitter(10, 1, 0);
    // Speeds are given in tenths, so 10 to 20 means 1.0 to 2.0, while scales are taken as they
    // are. A real range fills a table with 100 samples. Equal ends give a single entry, here 5 /
    // 10 = 0.5.
    emitter.setup(0, 0, 10, 20, 5, 5, 0, 0, 0.5f, 2.0f);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(emitter.getVelocityXTable().size(), 100u);
    for (const double v : emitter.getVelocityXTable()) {
        EXPECT_GE(v, 1.0);
        EXPECT_LE(v, 2.0);
    }
    EXPECT_EQ(emitter.getVelocityYTable(), std::vector<double>{0.5});
    ASSERT_EQ(emitter.getScaleTable().size(), 100u);
    for (const float s : emitter.getScaleTable()) {
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 2.0f);
    }
}

TEST_F(EmitterTest, BurstsEveryIntervalPlusOneFramesUntilStopped) {
    MultiRandomParticle emitter(100, 3, 2);
    emitter.addDirectionPattern(DIRECTION_RIGHT_DOWN);
    emitter.setup(50, 60, 10, 10, 20, 20, 0, 0, 1, 1);
    std::vector<int> counts;
    for (int frame = 0; frame < 7; ++frame) {
        emitter.update();
        counts.push_back(static_cast<int>(emitter.getParticles().size()));
    }
    // With an interval of 2, a burst of 3 comes on every third update, here the third and the
    // sixth. The life of 100 is long enough that no particle dies and blurs the counts.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 3, 3, 3, 6, 6}));
    const Particle& first = *emitter.getParticles().front();
    EXPECT_EQ(std::pair(first.startX, first.startY), std::pair(50, 60));
    EXPECT_EQ(std::pair(first.velocityX, first.velocityY), std::pair(1.0, 2.0));
    // Stopping ends the bursts only. Particles already spawned stay and live on.
    emitter.stop();
    for (int frame = 0; frame < 10; ++frame) {
        emitter.update();
    }
    EXPECT_EQ(emitter.getParticles().size(), 6u);
}

TEST_F(EmitterTest, DeadParticlesAreDroppedAndAStoppedEmptyEmitterIsFinished) {
    MultiRandomParticle emitter(2, 2, 0);
    emitter.addDirectionPattern(DIRECTION_LEFT_UP);
    emitter.setup(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    // An interval of 0 bursts on the first update. The new particles are not stepped in that same
    // call, so their three updates are the next three calls.
    EXPECT_FALSE(emitter.update());
    EXPECT_EQ(emitter.getParticles().size(), 2u);
    emitter.stop();
    // Each particle takes life + 1 = 3 updates.
    EXPECT_FALSE(emitter.update());
    EXPECT_FALSE(emitter.update());
    EXPECT_EQ(emitter.getParticles().size(), 2u);
    // The call that drops the last particles still returns false. Only the next one, which starts
    // with nothing left, reports the emitter as finished.
    EXPECT_FALSE(emitter.update());
    EXPECT_TRUE(emitter.getParticles().empty());
    EXPECT_TRUE(emitter.update());
}

TEST_F(EmitterTest, EveryParticleGetsTheEmittersDecayAndTexture) {
    material::Texture texture;
    MultiRandomParticle emitter(30, 1, 0);
    emitter.addDirectionPattern(DIRECTION_RIGHT_UP);
    // The decay and the texture are set before the first update, because that update already
    // spawns. The starts again count back from the life: 30 - 10 = 20 for alpha and 30 - 20 = 10
    // for scale.
    emitter.setDecay(20, 10, 5, 0.1f);
    emitter.setTexture(&texture);
    emitter.setup(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    emitter.update();
    const Particle& particle = *emitter.getParticles().front();
    EXPECT_EQ(particle.alphaDecayStart, 20);
    EXPECT_EQ(particle.scaleDecayStart, 10);
    EXPECT_EQ(particle.texture, &texture);
}

TEST_F(EmitterTest, AParticleOfAPatternWithoutDirectionStaysAtTheEmitterDespiteItsAcceleration) {
    struct Case {
        std::int32_t pattern;
        std::pair<int, int> afterThreeUpdates;
    };
    // Speeds 1 and 2, acceleration (0.5, 1): a moving particle is at start + 3 × velocity +
    // acceleration × (3² + 1) / 2 after its third update.
    const Case cases[] = {{0, {50, 60}}, {16, {50, 60}}, {DIRECTION_RIGHT_DOWN, {55, 71}}};
    for (const Case& c : cases) {
        MultiRandomParticle emitter(100, 1, 0);
        emitter.addDirectionPattern(c.pattern);
        emitter.setup(50, 60, 10, 10, 20, 20, 0.5, 1.0, 1, 1);
        emitter.update();
        ASSERT_EQ(emitter.getParticles().size(), 1u);
        // The particle is stepped directly, since further emitter updates with an interval of 0
        // would each spawn another one.
        Particle& particle = *emitter.getParticles().front();
        for (int update = 0; update < 3; ++update) {
            particle.update();
        }
        EXPECT_EQ(std::pair(particle.x, particle.y), c.afterThreeUpdates) << "pattern " << c.pattern;
    }
}

TEST_F(EmitterTest, EmptyTablesOrPatternsSpawnNothing) {
    // Either gap alone is enough to spawn nothing: first a pattern without tables, then tables
    // without a pattern.
    MultiRandomParticle withoutSetup(10, 4, 0);
    withoutSetup.addDirectionPattern(DIRECTION_RIGHT_UP);
    withoutSetup.update();
    EXPECT_TRUE(withoutSetup.getParticles().empty());

    MultiRandomParticle withoutPatterns(10, 4, 0);
    withoutPatterns.setup(0, 0, 1, 2, 1, 2, 0, 0, 1, 1);
    withoutPatterns.update();
    EXPECT_TRUE(withoutPatterns.getParticles().empty());
}

// An emitter that spawns one particle of each of the lives it is given, marked by its start x.
class LivesEmitter final : public DrawParticles {
public:
    explicit LivesEmitter(std::vector<int> lives) : DrawParticles(0, 1, 0), lives(std::move(lives)) {}
    void spawn() override {
        // The list of lives decides how many particles appear, not the count given to the base
        // class. The index stored in startX identifies each one later.
        for (std::size_t i = 0; i < lives.size(); ++i) {
            auto particle = std::make_unique<Particle>(lives[i], 1.0f);
            particle->startX = static_cast<int>(i);
            particles.push_back(std::move(particle));
        }
    }
    void validate(double, double, double, double, float, float) override {}
    std::vector<int> survivors() const {
        std::vector<int> marks;
        for (const auto& particle : getParticles()) {
            marks.push_back(particle->startX);
        }
        return marks;
    }

private:
    std::vector<int> lives;
};

TEST_F(EmitterTest, TheSurvivorsKeepTheirOrder) {
    // The first update spawns all seven, and stopping then prevents a second set. A life of n ends
    // at the particle's update n + 1, so marks 1 and 4 go first, then 2, 5, 0, 6 and 3. The empty
    // last round is recorded because the call that drops the last particle still returns false.
    // Filling a gap with the last element would break the order.
    LivesEmitter emitter({3, 0, 1, 5, 0, 2, 4});
    emitter.update();
    emitter.stop();
    std::vector<std::vector<int>> rounds;
    while (!emitter.update()) {
        rounds.push_back(emitter.survivors());
    }
    EXPECT_EQ(rounds,
              (std::vector<std::vector<int>>{{0, 2, 3, 5, 6}, {0, 3, 5, 6}, {0, 3, 6}, {3, 6}, {3}, {}}));
}

// An emitter whose interval is shortened below its counter.
class ShortenedEmitter final : public MultiRandomParticle {
public:
    using MultiRandomParticle::MultiRandomParticle;
    void shortenInterval(int frames) { interval = frames; }
};

TEST_F(EmitterTest, ACounterPastTheIntervalBurstsAtOnce) {
    ShortenedEmitter emitter(100, 1, 10);
    emitter.addDirectionPattern(DIRECTION_RIGHT_UP);
    emitter.setup(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    // Six updates stay below the interval of 10 but take the counter past 2. A test for equality
    // with the shortened interval would never match again, so the burst must also come when the
    // counter is beyond it.
    for (int frame = 0; frame < 6; ++frame) {
        emitter.update();
    }
    emitter.shortenInterval(2);
    emitter.update();
    EXPECT_EQ(emitter.getParticles().size(), 1u);
}

class ParticleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test uses a device that
        // could not be made.
        if (!target.failure.empty()) {
            GTEST_SKIP() << target.failure;
        }
        texture.createSolid(*target.device(), 4, 4, 0xFFFFFFFF);
    }

    // The target is declared before the texture, so the texture is destroyed while the device
    // still exists.
    vesk::testing::SdlDrawTarget target{vesk::testing::softwareTier(), 32, 32};
    material::Texture texture;
};

TEST_F(ParticleDrawTest, AQueuedParticleWaitsForTheQuadFlush) {
    Particle particle(10, 1.0f);
    particle.setTexture(&texture);
    // Alpha goes past 255 after setTexture, so the limit has to hold at drawing time as well.
    particle.alpha = 300;
    DirectGraphics graphics(target.device());
    particle.draw(graphics);
    EXPECT_EQ(graphics.queuedQuads(), 1u);
    EXPECT_EQ(texture.getAlpha(), 255);
    graphics.flushQuads();
}

TEST_F(ParticleDrawTest, AnImmediateParticleAddsItsFadedTextureAtItsPosition) {
    Particle particle(10, 1.0f);
    particle.setTexture(&texture);
    // Without queueing, the quad is drawn inside draw() itself, which therefore has to come
    // between beginScene and endScene.
    particle.queued = false;
    particle.setMotion(10, 12, 0, 0, 0, 0);
    particle.alpha = 128;
    platform::gfx::Device& device = *target.device();
    device.clear(platform::gfx::D3DCLEAR_TARGET, 0xFF202020, 1.0f, 0);
    device.beginScene();
    DirectGraphics graphics(&device);
    particle.draw(graphics);
    EXPECT_EQ(graphics.queuedQuads(), 0u);
    device.endScene();
    const auto pixels = target.readBack();
    // The texture is added to the background: white at alpha 128 gives about 0x80, and 0x20 + 0x80
    // = 0xA0. The tolerance of 4 allows for rounding in the blend.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(11, 13), 0xFFA0A0A0, 4))
        << vesk::testing::colourText(pixels.at(11, 13));
    // The particle's position is its left edge, so x = 9 lies just outside a quad that starts at
    // 10 and must keep the clear colour.
    EXPECT_TRUE(vesk::testing::nearColour(pixels.at(9, 13), 0xFF202020))
        << vesk::testing::colourText(pixels.at(9, 13));
}

TEST_F(ParticleDrawTest, AParticleWithoutATextureDrawsNothing) {
    Particle particle(10, 1.0f);
    DirectGraphics graphics(target.device());
    particle.draw(graphics);
    EXPECT_EQ(graphics.queuedQuads(), 0u);
}

} // namespace
} // namespace zolt::dxt::effect2D
