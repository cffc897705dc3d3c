// The herb stage as the game plays it: the action scene with the game's own objects, built from the
// build folder's data tree, enters, fades in and is played without an error box.
#include "adventure/adventure_scene.h"
#include "game/action/texture_cache.h"
#include "game/objects/object_manager.h"
#include "game/stage/herb_stage.h"
#include "graphics/input/input_word.h"
#include "tests/game/action/herb_stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#ifdef VESK_DATA_ROOT

namespace vesk::action {
namespace {

using HerbStagePlayTest = test::HerbStageFixture;

TEST_F(HerbStagePlayTest, TheStageEntersFadesInAndIsPlayedWithoutAnErrorBox) {
    scene.init();
    scene.bindInput(&input);
    ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
    ASSERT_NE(scene.getStage()->getCurrentMap(), nullptr);
    EXPECT_EQ(scene.getStage()->getCurrentMap()->getId(), 1);
    EXPECT_EQ(scene.getObjects()->getPlayerLife(), 100);
    EXPECT_EQ(scene.getObjects()->getPlayerX(), 32);
    for (int frame = 0; frame < 51; ++frame) {
        playFrame(scene);
    }
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    for (int frame = 0; frame < 300; ++frame) {
        playFrame(scene, zolt::dxt::event::INPUT_RIGHT);
    }
    EXPECT_TRUE(boxes.shown().empty()) << shownBoxes();
    EXPECT_GT(scene.getObjects()->getPlayerX(), 32) << "the player walked right";
    scene.release();
}

// The device images that the stage's maps draw from, background and layers alike.
std::set<const platform::gfx::Texture*> mapImages(const stage::StageData& stage) {
    std::set<const platform::gfx::Texture*> images;
    for (std::size_t i = 0; i < stage.mapCount(); ++i) {
        const stage::Map& map = *stage.mapAt(i);
        images.insert(map.getBackground()->getTexture());
        for (int kind = 0; kind < stage::LAYER_COUNT; ++kind) {
            images.insert(map.getLayer(static_cast<stage::LayerKind>(kind))->getChipTexture()->getTexture());
        }
    }
    return images;
}

// The pictures the stage's cache holds for its maps: two backgrounds and one chip sheet.
std::set<const platform::gfx::Texture*> cachedMapImages(const TextureCache& cache) {
    std::set<const platform::gfx::Texture*> images;
    for (const char16_t* path :
         {u"image/bg_forest.ztx", u"image/bg_deep_forest.ztx", u"image/chip_forest.ztx"}) {
        const zolt::dxt::material::Texture* picture = cache.find(path);
        images.insert(picture ? picture->getTexture() : nullptr);
    }
    return images;
}

// A device reset (release, then create without init) and a new visit build the stage's pictures anew;
// each time every map shows them from the one copy that the stage's cache holds, and the play goes on.
TEST_F(HerbStagePlayTest, EveryMapPictureIsHeldOnceThroughDeviceResetsAndNewVisits) {
    enterAndFadeIn();
    const std::uint64_t held = scene.getObjects()->getManager()->getTextureCache()->getHeldBytes();
    for (const bool newVisit : {false, false, true}) {
        const TextureCache& cache = *scene.getObjects()->getManager()->getTextureCache();
        EXPECT_EQ(mapImages(*scene.getStage()), cachedMapImages(cache));
        EXPECT_EQ(mapImages(*scene.getStage()).count(nullptr), 0u);
        EXPECT_EQ(cache.getHeldBytes(), held);
        scene.release();
        if (newVisit) {
            scene.init();
        }
        ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
        for (int frame = 0; frame < 60; ++frame) {
            playFrame(scene, zolt::dxt::event::INPUT_RIGHT);
        }
    }
    EXPECT_TRUE(boxes.shown().empty()) << shownBoxes();
    scene.release();
}

// Where the herbs' pictures were drawn in the frames recorded since the last clear of the draws.
std::vector<std::pair<float, float>> herbDraws(const platform::gfx::test::RecordingDevice& device,
                                               const stage::HerbStage& stage) {
    std::vector<std::pair<float, float>> at;
    const zolt::dxt::material::Texture* picture =
        stage.getPlacements().front().herb->getSprite()->getTexture();
    for (const auto& draw : device.spriteDraws()) {
        if (picture && draw.texture == picture->getTexture()) {
            at.emplace_back(draw.translation.x, draw.translation.y);
        }
    }
    return at;
}

// Clear, the epilogue, a new game: the second visit of the stage starts as the first did.
TEST_F(HerbStagePlayTest, ANewGameAfterAClearAndTheEpilogueFindsEveryHerbInItsPlace) {
    std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / "script",
                                              directory.path() / "script");
    manager.setDevice(&device);
    manager.setInput(&input);
    manager.setSoundManager(sounds.get());
    auto herbStage = std::make_unique<ActionSceneHerb>(&manager, settings.get(), &playerData);
    herbStage->setParts(std::make_unique<HerbParts>());
    ActionSceneHerb& played = *herbStage;
    manager.addScene(5, std::move(herbStage));
    manager.addScene(6, std::make_unique<kova::adv::AdventureScene>(&manager, u"script/epilogue.dat"));
    const auto play = [&](int bits) { playFrame(*manager.getCurrent(), bits); };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        manager.setSceneById(5);
        auto& stage = dynamic_cast<stage::HerbStage&>(*played.getStage());
        obj::ObjectManager& objects = *played.getObjects()->getManager();
        device.clearDraws();
        for (int frame = 0; frame < 60; ++frame) {
            play(0);
        }
        // Through the fade-in and after it, map 1's herb is drawn where it stands and nowhere else: its
        // picture of 32 x 32 centred on (560, 176) with the camera at (0, 40), the map's lower left.
        const std::vector<std::pair<float, float>> drawn = herbDraws(device, stage);
        EXPECT_EQ(drawn.size(), 60u);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::pair<float, float>{544.0f, 120.0f}), 60);
        ASSERT_EQ(stage.getPlacements().size(), 5u);
        for (std::size_t index = 0; index < 5; ++index) {
            const stage::HerbPlacement& placement = stage.getPlacements()[index];
            EXPECT_EQ(std::tuple(placement.mapId, placement.col, placement.row),
                      std::tuple(stage::HERB_CELLS[index].mapId, stage::HERB_CELLS[index].col,
                                 stage::HERB_CELLS[index].row));
            EXPECT_FALSE(placement.herb->hasFlags(obj::MS_DEAD)) << "herb " << index << " grows again";
        }
        EXPECT_EQ(playerData.countItem(obj::ITEM_HERB), 0);
        ASSERT_EQ(objects.specialItems.size(), 1);
        const obj::SpecialItem& herb = *objects.specialItems[0];
        EXPECT_EQ(herb.x, 17 * 32 + 16);
        EXPECT_EQ(herb.y, 5 * 32 + 16);
        // The herb of map 1 is picked up where it stands; the others are gathered elsewhere.
        objects.getPlayer()->x = herb.x;
        objects.getPlayer()->y = herb.y;
        play(0);
        for (const auto& placement : stage.getPlacements()) {
            if (placement.mapId != 1) {
                placement.herb->flags = obj::MS_DEAD;
                playerData.items.push_back(obj::ITEM_HERB);
            }
        }
        for (int frame = 0; frame < 2000 && played.getRequest() == zolt::dxt::Scene::REQUEST_STAY; ++frame) {
            play(0);
        }
        ASSERT_EQ(played.getRequest(), zolt::dxt::Scene::REQUEST_NEXT) << "the stage is cleared";
        zolt::dxt::Scene& epilogue = *manager.next();
        for (int frame = 0; frame < 5000 && epilogue.getRequest() == zolt::dxt::Scene::REQUEST_STAY;
             ++frame) {
            play(0x20);
        }
        ASSERT_EQ(epilogue.getRequest(), zolt::dxt::Scene::REQUEST_NEXT) << "the epilogue ends";
    }
    EXPECT_TRUE(boxes.shown().empty()) << shownBoxes();
}

class HerbStageResetTest : public test::HerbStageInPlay {
protected:
    // The player steps onto the herb, which the object manager picks up in the next frame.
    void pickUp(obj::SpecialItem& herb) {
        obj::Player& player = *scene.getObjects()->getManager()->getPlayer();
        player.x = herb.x;
        player.y = herb.y;
        playFrame(scene);
    }
};

// A lost device in the middle of the stage: on map 3 with two herbs gathered, the renderer releases the
// scene and creates it again. The stage goes on there, and the three herbs left clear it.
TEST_F(HerbStageResetTest, ADeviceResetOnTheThirdMapKeepsItsPlaceAndHerbsAndTheStageStillClears) {
    obj::ObjectManager* objects = scene.getObjects()->getManager();
    ASSERT_EQ(objects->specialItems.size(), 1);
    pickUp(*objects->specialItems[0]);
    ASSERT_TRUE(walkOffTheRightEdge());
    ASSERT_TRUE(walkOffTheRightEdge());
    ASSERT_EQ(mapId(), 3);
    const int enemies = objects->dormantEnemies.size() + objects->activeEnemies.size();
    ASSERT_EQ(objects->specialItems.size(), 1);
    pickUp(*objects->specialItems[0]);
    for (int frame = 0; frame < 30; ++frame) {
        playFrame(scene);
    }
    ASSERT_EQ(playerData.countItem(obj::ITEM_HERB), 2);
    obj::Player& before = *objects->getPlayer();
    before.facing = 0;
    before.life = 70;
    before.skill = 40;
    const PlayerState kept = scene.getObjects()->playerState();

    scene.release();
    ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
    EXPECT_EQ(mapId(), 3);
    objects = scene.getObjects()->getManager();
    const PlayerState shown = scene.getObjects()->playerState();
    EXPECT_EQ(std::tuple(shown.x, shown.y, shown.facing, shown.life, shown.skill),
              std::tuple(kept.x, kept.y, kept.facing, kept.life, kept.skill));
    EXPECT_EQ(scene.getPhase(), PHASE_PLAY);
    EXPECT_EQ(playerData.countItem(obj::ITEM_HERB), 2) << "nothing counted twice";
    EXPECT_EQ(objects->specialItems.size(), 0) << "the herb of map 3 stays gone";
    EXPECT_EQ(objects->dormantEnemies.size() + objects->activeEnemies.size(), enemies)
        << "the map's enemies are placed again";
    const auto& placements = dynamic_cast<stage::HerbStage&>(*scene.getStage()).getPlacements();
    for (std::size_t number = 0; number < placements.size(); ++number) {
        EXPECT_EQ(placements[number].herb->hasFlags(obj::MS_DEAD), number < 2) << "herb " << number;
    }

    for (std::size_t number = 2; number < placements.size(); ++number) {
        obj::MedicinalHerb& herb = *placements[number].herb;
        herb.x = objects->getPlayer()->x;
        herb.y = objects->getPlayer()->y;
        objects->specialItems.add(&herb);
        playFrame(scene);
    }
    EXPECT_EQ(playerData.countItem(obj::ITEM_HERB), 5);
    for (int frame = 0; frame < 2000 && scene.getRequest() == zolt::dxt::Scene::REQUEST_STAY; ++frame) {
        playFrame(scene);
    }
    EXPECT_EQ(scene.getRequest(), zolt::dxt::Scene::REQUEST_NEXT) << "the stage is cleared";
}

// Struck down just before the device was lost, the player is down again once the stage is back, and
// the miss restarts the stage at its start.
TEST_F(HerbStageResetTest, ADeviceResetWhileThePlayerDiesStillEndsInAMiss) {
    ASSERT_TRUE(walkOffTheRightEdge());
    obj::Player& player = *scene.getObjects()->getManager()->getPlayer();
    player.life = 0;
    player.die();
    playFrame(scene);
    scene.release();
    ASSERT_TRUE(scene.create(nullptr, &device)) << shownBoxes();
    EXPECT_EQ(scene.getObjects()->getPlayerLife(), 0);
    bool missed = false;
    for (int frame = 0; frame < 600 && !missed; ++frame) {
        playFrame(scene);
        missed = mapId() == 1 && scene.getObjects()->getPlayerLife() == 100;
    }
    EXPECT_TRUE(missed) << "the stage restarts at map 1 with full life";
}

} // namespace
} // namespace vesk::action

#endif
