/*
 * Checks the healing item and the herb, from loading their pictures to their disappearance, and
 * the rules for herbs in the player's item list. A picture is packed to disk, loaded through the
 * manager's texture cache and then shown by a sprite the item sets up. Updates age only an item
 * that has a lifetime. The player data tests stand apart and use no manager or device.
 */
#include "game/objects/collected_item.h"
#include "game/objects/heal_item.h"

#include "foundation/password_store.h"
#include "game/action/player_data.h"
#include "game/action/texture_cache.h"
#include "game/objects/object_manager.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "tests/graphics/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace vesk::action::obj::test {
namespace {

constexpr std::uint32_t KEY = 0x7A6F6C74;

class ItemTest : public ::testing::Test {
protected:
    ItemTest() {
        // Has to be the same key that writePicture packs with, or the pictures could not be
        // unpacked.
        zolt::security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(KEY));
        manager.textureCache = &cache;
        cherry.manager = &manager;
        herb.manager = &manager;
    }
    // A packed picture of the size under the name; the decoder hands out the pixels.
    void writePicture(const std::string& name, int width, int height) {
        // The names carry a folder, which must exist before the file is written.
        std::filesystem::create_directories((directory.path() / name).parent_path());
        directory.writeFile(name, zolt::dxt::test::packImage("image", {1, 0, width, height, 5}, KEY));
        decoder.queueImage(
            {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
             std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFFFFFFFF)});
    }

    // The order matters at destruction, which runs backwards: the items go before the manager, the
    // manager before the cache it points to, and the cache before the device that its textures
    // were made with.
    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    platform::ScopedBackend<platform::gfx::ImageDecoder> installed{decoder};
    TextureCache cache;
    ObjectManager manager;
    Cherry cherry;
    MedicinalHerb herb;
};

TEST_F(ItemTest, ItemsHaveTheirCodesAmountsAndRectangle) {
    EXPECT_EQ(cherry.kind, KIND_ITEM);
    EXPECT_EQ(cherry.healAmount, 20);
    EXPECT_EQ(herb.itemCode, ITEM_HERB);
    // Compared with the number itself, so a change to the constant fails here.
    EXPECT_EQ(herb.itemCode, 0x56005);
    EXPECT_EQ(herb.lifetime, 0);
    for (const Item* item : {static_cast<const Item*>(&cherry), static_cast<const Item*>(&herb)}) {
        ASSERT_EQ(item->hitRects.size(), 1u);
        const HitRect& rect = item->hitRects[0];
        EXPECT_EQ(
            (std::vector<int>{rect.xOffset, rect.yOffset, rect.left, rect.right, rect.top, rect.bottom}),
            (std::vector<int>{0, 2, -11, 11, -10, 10}));
        EXPECT_EQ(item->weight, 4);
        EXPECT_EQ(item->gravityScale, 0.0f);
    }
}

TEST_F(ItemTest, PicturesGoIntoTheCacheOnceAndSpritesShowThem) {
    writePicture("image/cherry.ztx", 24, 24);
    cherry.loadTexture(device);
    auto* first = cache.find(u"image/cherry.ztx");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getImageWidth(), 24);
    // Writes the file and queues its pixels a second time, so a second load would have all it
    // needs; the unchanged pointer then shows that the cache was used instead.
    writePicture("image/cherry.ztx", 24, 24);
    Cherry other;
    other.manager = &manager;
    other.loadTexture(device);
    EXPECT_EQ(cache.find(u"image/cherry.ztx"), first) << "a cached path keeps its texture";
    // Dims the shared texture to show that the sprite starts at its own full alpha.
    first->setAlpha(40);
    cherry.setupSprite();
    ASSERT_NE(cherry.getSprite(), nullptr);
    EXPECT_EQ(cherry.getSprite()->getTexture(), first);
    EXPECT_EQ(cherry.getSprite()->getAlpha(), 255);
    EXPECT_EQ(cherry.halfWidth, 12);
}

// Only changes of alpha are recorded, so each entry is a frame where the blink switched. The last
// switch comes at 590, ten frames before update returns true at 600. The limit of 700 ends the
// loop if the item never vanishes.
TEST_F(ItemTest, DroppedCherryBlinksAndVanishesAtItsLifetime) {
    cherry.lifetime = 600;
    cherry.setupSprite();
    std::vector<int> alphaChanges;
    int vanishedAt = 0;
    int alpha = 255;
    for (int frame = 1; frame <= 700 && vanishedAt == 0; ++frame) {
        if (cherry.update()) {
            vanishedAt = frame;
        } else if (cherry.getSprite()->getAlpha() != alpha) {
            alpha = cherry.getSprite()->getAlpha();
            alphaChanges.push_back(frame);
        }
    }
    EXPECT_EQ(vanishedAt, 600);
    ASSERT_GE(alphaChanges.size(), 3u);
    EXPECT_EQ(alphaChanges[0], 360) << "hidden from 360";
    EXPECT_EQ(alphaChanges[1], 370) << "shown again from 370";
    EXPECT_EQ(alphaChanges.back(), 590);
}

// A lifetime of 0 means no limit: the age is not even counted, so it is still 0 after 1000
// updates.
TEST_F(ItemTest, ItemWithoutLifetimeStaysAndGravityDoesNotMoveIt) {
    herb.y = 50;
    for (int frame = 0; frame < 1000; ++frame) {
        ASSERT_FALSE(herb.update());
    }
    EXPECT_EQ(herb.y, 50);
    EXPECT_EQ(herb.age, 0);
}

TEST(PlayerDataTest, ResetRemovesOnlyTheHerbs) {
    data::PlayerData data;
    data.resetItems();
    EXPECT_TRUE(data.getItems().empty());
    data.items = {ITEM_HERB, 7, ITEM_HERB};
    data.resetItems();
    EXPECT_EQ(data.getItems(), std::vector<std::int32_t>{7});
}

// The test is for equality, so a sixth herb makes the answer false again. The 7 is some other
// item, there to show that the length of the list is not what counts.
TEST(PlayerDataTest, ExactlyFiveHerbsClearTheStage) {
    data::PlayerData data;
    data.items = {7};
    for (int herbs = 1; herbs <= 6; ++herbs) {
        data.items.push_back(ITEM_HERB);
        EXPECT_EQ(data.hasAllHerbs(), herbs == 5) << herbs << " herbs";
    }
    EXPECT_EQ(data.countItem(ITEM_HERB), 6);
    auto copy = data.getItems();
    copy.clear();
    EXPECT_EQ(data.items.size(), 7u) << "getItems hands out a copy";
}

} // namespace
} // namespace vesk::action::obj::test
