// The doors of the herb stage as the game plays them: the great tree's door on map 7 and the door back
// on map 8, taken with the real objects, maps and scene while up is held, tapped and released.
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

using zolt::dxt::event::INPUT_UP;

// The door's column on map 7 and the height at which she stands on the ground in front of it.
constexpr std::int32_t DOOR_X = 34 * 32 + 16;
constexpr std::int32_t STANDING_Y = 526;
constexpr int HELD_FRAMES = 600;

class HerbStageDoorTest : public test::HerbStageInPlay {
protected:
    void SetUp() override {
        HerbStageInPlay::SetUp();
        standAtTheGreatTreesDoor();
        ASSERT_EQ(mapId(), 7);
    }
    // She stands on map 7's door for a frame without keys, so that up held next is a fresh press.
    void standAtTheGreatTreesDoor() {
        showMap(7);
        scene.getObjects()->placePlayer(DOOR_X, STANDING_Y);
        playFrame(scene);
    }
    // Frames with the keys that `held` gives for each frame; the maps shown, each once as it comes.
    template <class Held> std::vector<int> play(int count, Held held) {
        std::vector<int> shown{mapId()};
        for (int frame = 0; frame < count; ++frame) {
            playFrame(scene, held(frame));
            if (mapId() != shown.back()) {
                shown.push_back(mapId());
            }
        }
        return shown;
    }
};

// Pause taps given as the frames, counted from the first frame with up held, on which pause is down,
// and the phase the scene is in when the first of them comes.
struct PauseTaps {
    const char* name;
    std::vector<int> frames;
    std::int32_t phaseAtFirst;
};

TEST_F(HerbStageDoorTest, UpHeldAtTheDoorChangesMapOnceAndSheStaysThroughTheDoorBack) {
    // The door change starts on the first frame: the curtains close for 24 frames, then open again.
    const PauseTaps cases[] = {
        {"up alone", {}, 0},
        {"pause tapped while the door covers", {4, 5, 6}, PHASE_PLAY | PHASE_EFFECT_IN | PHASE_EFFECT_OUT},
        {"pause tapped while the door reveals", {36, 37}, PHASE_PLAY | PHASE_EFFECT_IN},
        {"pause held across the switch",
         {20, 21, 22, 23, 24, 25, 26, 27, 28},
         PHASE_PLAY | PHASE_EFFECT_IN | PHASE_EFFECT_OUT},
        {"a pause after she arrived", {100, 160}, PHASE_PLAY}};
    for (const PauseTaps& taps : cases) {
        SCOPED_TRACE(taps.name);
        standAtTheGreatTreesDoor();
        std::int32_t phaseAtFirst = 0;
        const std::vector<int> shown = play(HELD_FRAMES, [&](int frame) {
            if (!taps.frames.empty() && frame == taps.frames.front()) {
                phaseAtFirst = scene.getPhase();
            }
            const bool paused = std::find(taps.frames.begin(), taps.frames.end(), frame) != taps.frames.end();
            return INPUT_UP | (paused ? settings->pauseKey : 0);
        });
        EXPECT_EQ(phaseAtFirst, taps.phaseAtFirst);
        EXPECT_EQ(shown, (std::vector<int>{7, 8}));
        EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
        EXPECT_EQ(scene.getStage()->getShifter(), nullptr);
    }
}

TEST_F(HerbStageDoorTest, AFreshPressOfUpAtTheArrivalDoorTakesItBack) {
    ASSERT_EQ(play(HELD_FRAMES, [](int) { return INPUT_UP; }), (std::vector<int>{7, 8}));
    EXPECT_EQ(play(1, [](int) { return 0; }), (std::vector<int>{8})) << "up released";
    EXPECT_EQ(play(HELD_FRAMES, [](int) { return INPUT_UP; }), (std::vector<int>{8, 7}));
    EXPECT_EQ(scene.getObjects()->getPlayerX(), DOOR_X) << "back at the great tree's door";
}

// The renderer loses the device while up holds her at the door: the scene is released and created
// again, and the change ends on map 8, where she stays.
TEST_F(HerbStageDoorTest, ADeviceResetDuringTheDoorChangeKeepsHerOnTheArrivalDoorWithUpHeld) {
    const std::pair<const char*, int> resets[] = {{"while the door covers", 10}, {"while it reveals", 36}};
    for (const auto& [name, frames] : resets) {
        SCOPED_TRACE(name);
        standAtTheGreatTreesDoor();
        play(frames, [](int) { return INPUT_UP; });
        ASSERT_NE(scene.getStage()->getShifter(), nullptr) << "the change still runs";
        scene.release();
        ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
        EXPECT_EQ(play(HELD_FRAMES, [](int) { return INPUT_UP; }), std::vector<int>{8});
    }
}

} // namespace
} // namespace vesk::action

#endif
