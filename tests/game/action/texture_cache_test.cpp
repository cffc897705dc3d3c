/*
 * Checks a cache that keeps textures by path: how often a path is loaded, which bytes count
 * towards the budget, and what a refused or failed load leaves behind. The tests load through a
 * helper whose callback counts its own runs, while the script records the image decodes, so a
 * cache hit, a refusal and a real load can be told apart. Dropping the held textures has to give
 * the budget back.
 */
#include "game/action/texture_cache.h"

#include "tests/graphics/texture_fixture.h"

namespace vesk::action {
namespace {

using zolt::dxt::material::Texture;
using zolt::dxt::test::messageOf;
using zolt::dxt::test::pngClaiming;

class TextureCacheTest : public zolt::dxt::test::TextureFixture {
protected:
    // Loads the path as the maps do, counting the loads.
    Texture& load(const std::u16string& path) {
        // The callback runs only if the cache goes on to load, so loads stays as it is on a hit
        // and on a refusal.
        return cache.load(path, [&](Texture& texture, const char16_t* file) {
            ++loads;
            texture.load(file, device);
        });
    }

    std::size_t decodes() const { return script.callsOf("decodeImage").size(); }

    TextureCache cache;
    int loads = 0;
};

TEST_F(TextureCacheTest, EachPathIsLoadedOnceAndItsPixelsAreCounted) {
    writePacked("image/chips.ztx", 16, 8);
    Texture& first = load(u"image/chips.ztx");
    EXPECT_EQ(&load(u"image/chips.ztx"), &first);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(decodes(), 1u);
    EXPECT_EQ(cache.getHeldBytes(), 16u * 8 * 4);

    auto other = std::make_unique<Texture>();
    other->createSolid(device, 2, 2, 0xFF000000u);
    EXPECT_TRUE(cache.add(u"solid", std::move(other)));
    auto again = std::make_unique<Texture>();
    again->createSolid(device, 4, 4, 0xFF000000u);
    EXPECT_FALSE(cache.add(u"solid", std::move(again)));
    // The chips count 16 * 8 * 4 = 512 bytes and the 2 x 2 solid 16, together 528; the rejected 4
    // x 4 would have added 64.
    EXPECT_EQ(cache.getHeldBytes(), (16u * 8 + 2 * 2) * 4) << "a texture not taken is not counted";

    cache.destroy();
    EXPECT_EQ(cache.find(u"image/chips.ztx"), nullptr);
    EXPECT_EQ(cache.getHeldBytes(), 0u);
}

// Four pictures at the per-picture limit fill the budget exactly; their headers alone are read, and the
// loader only takes their size, so that nothing of that size is ever allocated.
TEST_F(TextureCacheTest, APictureThatWouldPassTheBudgetIsRefusedBeforeItIsDecoded) {
    // Each claims 4096 * 4096 * 4 = 67,108,864 bytes, four of them 268,435,456, so even the 4
    // bytes of a 1 x 1 picture no longer fit.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "image/big" + std::to_string(i) + ".png";
        writeFile(name, pngClaiming(4096, 4096));
        cache.load(std::u16string(name.begin(), name.end()),
                   [](Texture& texture, const char16_t*) { texture.setImageSize(4096, 4096); });
    }
    ASSERT_EQ(cache.getHeldBytes(), TextureCache::PIXEL_BUDGET);
    writePacked("image/one.ztx", 1, 1);
    EXPECT_EQ(messageOf([&] { load(u"image/one.ztx"); }), u"画像の合計が大きすぎます。：image/one.ztx");
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(decodes(), 0u);
    EXPECT_EQ(cache.find(u"image/one.ztx"), nullptr);

    cache.destroy();
    EXPECT_NE(load(u"image/one.ztx").getTexture(), nullptr) << "what a released stage held is free again";
}

TEST_F(TextureCacheTest, MissingAndUndecodablePicturesFailAsTheirLoadsDo) {
    EXPECT_EQ(messageOf([&] { load(u"image/gone.ztx"); }),
              u"FileNotFoundException::ファイルが見つかりませんでした。\n：image/gone.ztx");
    // The backslash is reported as a forward slash.
    EXPECT_EQ(messageOf([&] { load(u"image\\gone.ztx"); }),
              u"FileNotFoundException::ファイルが見つかりませんでした。\n：image/gone.ztx")
        << "the path as a user types it";
    writeFile("image/noise.png", std::string(64, '\x5A'));
    EXPECT_EQ(messageOf([&] { load(u"image/noise.png"); }), u"画像の読込みに失敗しました。：image/noise.png");
    EXPECT_EQ(cache.find(u"image/noise.png"), nullptr);
    EXPECT_EQ(cache.getHeldBytes(), 0u);
}

} // namespace
} // namespace vesk::action
