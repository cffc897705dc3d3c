/*
 * Checks the map shifters on their own, without a stage: the step per frame, the scroll of both
 * maps and the camera set for the target. The fixture supplies two small maps and a recording
 * scene, which a shifter reaches through the link passed to start. After start, update moves both
 * maps by one step and returns true on the last frame.
 */
#include "game/stage/shift/map_shifter.h"

#include "game/action/scene_link.h"
#include "game/objects/object_manager.h"
#include "tests/game/stage/stage_fixture.h"

#include <gtest/gtest.h>

namespace vesk::action::stage::test {
namespace {

using namespace shift;

class MapShifterTest : public MapFixture {
protected:
    // Both maps are 4 by 2 cells, far smaller than the screen, so the tests place them with
    // setScrollUnclamped.
    std::unique_ptr<Map> from = terrainMap({"....", "...."}, 32, 32, 800, 600);
    std::unique_ptr<Map> to = terrainMap({"....", "...."}, 32, 32, 800, 600);
    ScreenSize screen{800, 600};
    RecordingScene scene{device};
    SceneLink link{&scene};
};

TEST_F(MapShifterTest, StepsAreOneTwentiethOfTheScreenTowardTheExit) {
    struct Case {
        std::unique_ptr<MapShifter> shifter;
        std::int32_t x;
        std::int32_t y;
    };
    // 800 / 20 gives 40 and 600 / 20 gives 30. The up case uses 801 by 599 to pin the rounding:
    // 599 / 20 is cut to 29, then negated.
    Case cases[] = {{std::make_unique<RightMapShifter>(screen, from.get(), to.get()), 40, 0},
                    {std::make_unique<LeftMapShifter>(screen, from.get(), to.get()), -40, 0},
                    {std::make_unique<DownMapShifter>(screen, from.get(), to.get()), 0, 30},
                    {std::make_unique<UpMapShifter>(ScreenSize{801, 599}, from.get(), to.get()), 0, -29}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.shifter->stepX(), c.x);
        EXPECT_EQ(c.shifter->stepY(), c.y);
        EXPECT_EQ(c.shifter->entryX, 0);
        EXPECT_EQ(c.shifter->getFrameCounter(), 0);
    }
}

TEST_F(MapShifterTest, RightScrollMovesBothMapsOneScreenInTwentyFrames) {
    from->setScrollUnclamped(96, 12);
    to->setScrollUnclamped(-800, 40);
    RightMapShifter shifter(screen, from.get(), to.get());
    // The phase is set first so that the check after start proves the shift bit is added and the
    // play bit kept.
    scene.phase = PHASE_PLAY;
    shifter.start(&link);
    EXPECT_EQ(scene.phase, PHASE_PLAY | PHASE_MAP_SHIFT);
    for (int frame = 1; frame < MapShifter::FRAMES; ++frame) {
        ASSERT_FALSE(shifter.update()) << frame;
    }
    EXPECT_TRUE(shifter.update());
    // Twenty steps of 40 make 800, so the old map goes from 96 to 896 and the new one from -800 to
    // 0.
    EXPECT_EQ(from->getScrollX(), 96 + 800);
    EXPECT_EQ(from->getScrollY(), 12);
    EXPECT_EQ(to->getScrollX(), 0);
    EXPECT_EQ(to->getScrollY(), 40);
    EXPECT_EQ(to->getLayer(LayerKind::footing)->getScrollX(), 0) << "the layers follow the map's scroll";
    EXPECT_EQ(from->getLayer(LayerKind::footing)->getScrollX(), 896);
}

TEST_F(MapShifterTest, PresetCameraShowsTheTargetFromItsFarSideWithinTheStage) {
    Map big(800, 600);
    big.setGrid(60, 40, 32, 32);
    obj::Camera camera;
    camera.screenWidth = 800;
    camera.screenHeight = 600;
    camera.stageWidth = 1920;
    camera.stageHeight = 1280;
    scene.camera = &camera;
    struct Case {
        std::unique_ptr<MapShifter> shifter;
        std::int32_t x;
        std::int32_t y;
    };
    Case cases[] = {{std::make_unique<RightMapShifter>(screen, from.get(), &big), 0, 0},
                    {std::make_unique<LeftMapShifter>(screen, from.get(), &big), 1920 - 800, 0},
                    {std::make_unique<DownMapShifter>(screen, from.get(), &big), 0, 1280 - 600},
                    {std::make_unique<UpMapShifter>(screen, from.get(), &big), 0, 1280 - 600}};
    for (Case& c : cases) {
        // No case expects 55, so a pass shows that both axes were written.
        camera.x = camera.y = 55;
        c.shifter->start(&link);
        c.shifter->presetCamera();
        EXPECT_EQ(camera.x, c.x);
        EXPECT_EQ(camera.y, c.y);
    }
    // Without the lock this left shifter would set x to 1920 - 800 = 1120.
    camera.lockX = 1;
    camera.x = 55;
    cases[1].shifter->presetCamera();
    EXPECT_EQ(camera.x, 55) << "a locked axis stays";
}

} // namespace
} // namespace vesk::action::stage::test
