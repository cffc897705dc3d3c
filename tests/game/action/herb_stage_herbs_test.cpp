// The herbs of the herb stage as the game places and draws them on its own maps: each grows on the
// plank it stands on, and the last one is drawn clear of the heads-up display where the player takes it.
#include "game/action/action_hud.h"
#include "game/objects/object_manager.h"
#include "game/stage/map.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <string>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

class HerbStageHerbsTest : public test::HerbStageInPlay {
protected:
    // The one herb of the map of the id, entered.
    obj::SpecialItem& herbOf(int id) {
        showMap(id);
        EXPECT_EQ(objects().specialItems.size(), 1) << "map " << id;
        return *objects().specialItems[0];
    }
};

// A herb grows on a bough: the bottom of its picture rests on the top of a plank or of the ground, with
// room above for the player to stand beside it.
TEST_F(HerbStageHerbsTest, EveryHerbStandsOnItsPlank) {
    for (int id : {1, 3, 6, 8, 10}) {
        const obj::SpecialItem& herb = herbOf(id);
        const zolt::dxt::material::Texture* picture = herb.getSprite()->getTexture();
        ASSERT_NE(picture, nullptr);
        const int bottom = herb.y + picture->getCellHeight() / 2;
        const int h = currentMap().getCellHeight();
        const int col = herb.x / currentMap().getCellWidth();
        EXPECT_EQ(bottom % h, 0) << "map " << id << ": the herb's foot on a cell's top";
        const int below = currentMap().footingCell(col, bottom / h);
        EXPECT_TRUE(below == stage::BLOCK_ONE_WAY || below == stage::BLOCK_SOLID)
            << "map " << id << ": the herb at " << herb.x << "," << herb.y << " stands on " << below;
        for (int row = bottom / h - 3; row < bottom / h; ++row) {
            EXPECT_NE(currentMap().footingCell(col, row), stage::BLOCK_SOLID)
                << "map " << id << ": room above";
        }
    }
}

// Standing on the plank a cell beside the last herb, on either side, the player sees it: the herb is drawn
// clear of the display's frame at the screen's top-left corner.
TEST_F(HerbStageHerbsTest, TheLastHerbIsDrawnClearOfTheDisplayWhereSheTakesIt) {
    const obj::SpecialItem& herb = herbOf(10);
    const auto* hud = dynamic_cast<const ActionHud*>(scene.getHud());
    ASSERT_NE(hud, nullptr);
    const cmp::GaugeDisplay& frame = *hud->getGaugeDisplay();
    ASSERT_NE(frame.getTexture(), nullptr);
    const int frameRight = frame.x + frame.getTexture()->getImageWidth();
    const int frameBottom = frame.y + frame.getTexture()->getImageHeight();
    const zolt::dxt::material::Texture* picture = herb.getSprite()->getTexture();
    const int plankTop = herb.y + picture->getCellHeight() / 2;
    for (int dx : {-currentMap().getCellWidth(), currentMap().getCellWidth()}) {
        SCOPED_TRACE("the player " + std::to_string(dx) + " pixels beside the herb");
        scene.getObjects()->placePlayer(herb.x + dx, plankTop - objects().getPlayer()->footRect.yOffset);
        device.clearDraws();
        playFrame(scene);
        int drawn = 0;
        for (const auto& draw : device.spriteDraws()) {
            if (draw.texture != picture->getTexture()) {
                continue;
            }
            ++drawn;
            const float left = draw.translation.x;
            const float top = draw.translation.y;
            const bool underFrame =
                left < static_cast<float>(frameRight) &&
                left + static_cast<float>(picture->getCellWidth()) > static_cast<float>(frame.x) &&
                top < static_cast<float>(frameBottom) &&
                top + static_cast<float>(picture->getCellHeight()) > static_cast<float>(frame.y);
            EXPECT_FALSE(underFrame) << "drawn at " << left << "," << top;
        }
        EXPECT_EQ(drawn, 1);
    }
}

} // namespace
} // namespace vesk::action

#endif
