/*
 * Checks how a TextureState keeps its own flip, alpha and frame apart from the Texture it is bound
 * to. Binding copies the texture's values in, advance counts against its grid, and apply writes
 * the state's frame and flip back and returns the texture. The last state applied therefore
 * decides what the shared texture shows.
 */
#include "graphics/draw/texture_state.h"

#include "tests/graphics/texture_fixture.h"

namespace zolt::dxt::material {
namespace {

class TextureStateTest : public test::TextureFixture {
protected:
    void SetUp() override {
        writePacked("image/sheet.ztx", 64, 32);
        shared.loadDividedAll(u"image/sheet.ztx", device, 16, 16); // 8 frames
    }
    Texture shared;
};

TEST_F(TextureStateTest, BindingCopiesTheTexturesState) {
    shared.setFlip(true, true);
    shared.setAlpha(90);
    shared.advanceFrame(3);
    TextureState state(false);
    state.bind(&shared);
    EXPECT_TRUE(state.isFlipV());
    EXPECT_EQ(state.getAlpha(), 90);
    EXPECT_EQ(state.getFrame(), 3);
}

TEST_F(TextureStateTest, StatesShareOneTextureEachWithItsOwnFrame) {
    TextureState first(false);
    TextureState second(false);
    first.bind(&shared);
    second.bind(&shared);
    first.advance(2);
    // Frame 5 on the 4-column sheet is column 1 of row 1; the texture shows it only once
    // second.apply() has run.
    second.advance(5);
    second.setFlipH(true);
    EXPECT_EQ(first.apply()->getFrame(), 2);
    EXPECT_FALSE(shared.isFlipH());
    EXPECT_EQ(shared.getCellColumn(), 2);
    EXPECT_EQ(second.apply()->getFrame(), 5);
    EXPECT_TRUE(shared.isFlipH());
    EXPECT_EQ(shared.getCellRow(), 1);
}

TEST_F(TextureStateTest, AdvancingWrapsAtTheFrameCount) {
    TextureState state(false);
    state.bind(&shared);
    EXPECT_FALSE(state.advance(7));
    EXPECT_TRUE(state.advance(1));
    EXPECT_EQ(state.getFrame(), 0);
    state.advance(4);
    // A negative step goes back to frame 0, not to 4 - 1 = 3, and does not count as a wrap.
    EXPECT_FALSE(state.advance(-1));
    EXPECT_EQ(state.getFrame(), 0);
}

TEST_F(TextureStateTest, WithoutATextureNothingIsAppliedOrCounted) {
    TextureState state(true);
    EXPECT_EQ(state.apply(), nullptr);
    EXPECT_TRUE(state.advance(1));
    EXPECT_EQ(state.getFrame(), 0);
}

TEST_F(TextureStateTest, AnOwningStateDeletesItsTextures) {
    TextureState state(true);
    auto* first = new Texture;
    state.bind(first);
    state.bind(new Texture); // the first goes here, the second with the state
    EXPECT_NE(state.getTexture(), first);
}

} // namespace
} // namespace zolt::dxt::material
