// The draw context on the recording device: what it does when the device refuses its back buffer
// or the sprite object of a pass.
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"

#include "platform/window/test/recording_message_boxes.h"
#include "tests/graphics/texture_fixture.h"

#include <functional>
#include <utility>
#include <vector>

namespace zolt::dxt {
namespace {

using material::SpriteNotBeginException;
using material::Texture;
using platform::gfx::D3DERR_INVALIDCALL;
using platform::gfx::test::GfxOperation;
using platform::gfx::test::GfxScript;
using Boxes = std::vector<std::pair<std::u16string, std::u16string>>;

const std::pair<std::u16string, std::u16string> constructorBox{u"DirectGraphics.DirectGraphics()",
                                                               u"バックバッファ取得失敗。"};
const std::pair<std::u16string, std::u16string> ownerSizeBox{
    u"エラー", u"バックバッファの取得失敗…(DirectGraphics::setOwnerSize)"};
const std::pair<std::u16string, std::u16string> spriteBox{u"DirectGraphics::startSprite()",
                                                          u"スプライト作成失敗。"};

class DirectGraphicsTest : public test::TextureFixture {
protected:
    DirectGraphicsTest() { picture.createSolid(device, 8, 8, 0xFFFF0000u); }

    Boxes shownBoxes() const {
        Boxes shown;
        for (const auto& box : boxes.shown()) {
            shown.emplace_back(box.caption, box.text);
        }
        return shown;
    }

    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    Texture picture;
};

TEST_F(DirectGraphicsTest, ARefusedBackBufferIsReportedAndTheContextGoesOnWithoutIt) {
    writePacked("image/title.zsf", 16, 16);
    material::SurfaceImage title;
    ASSERT_TRUE(material::SurfaceImage::load(device, u"image/title.zsf", title));
    struct Case {
        int refusals; // of the back buffer, from the constructor's take on
        Boxes boxes;
        int ownerWidth;
        int ownerHeight;
    };
    const Case cases[] = {
        // Only the constructor's own reference is refused: the owner size is still read.
        {1, {constructorBox}, 800, 600},
        {GfxScript::always, {constructorBox, ownerSizeBox}, 0, 0},
    };
    for (const Case& test : cases) {
        boxes.clear();
        script.fail(GfxOperation::getBackBuffer, D3DERR_INVALIDCALL, test.refusals);
        DirectGraphics graphics(&device);
        script.succeed(GfxOperation::getBackBuffer);
        EXPECT_EQ(shownBoxes(), test.boxes) << test.refusals;
        EXPECT_EQ(graphics.getOwnerWidth(), test.ownerWidth);
        EXPECT_EQ(graphics.getOwnerHeight(), test.ownerHeight);
        // Without a back buffer a surface copy has no target and is left out; sprites still draw.
        script.clearCalls();
        graphics.drawSurface(&title);
        EXPECT_TRUE(script.callsOf("copyRects").empty());
        graphics.queueTexture(&picture, 4, 4);
        graphics.flushSprites();
        EXPECT_EQ(device.spriteDraws().size(), 1u);
        device.clearDraws();
    }
}

TEST_F(DirectGraphicsTest, ASpritePassThatCannotBeMadeIsReportedAndStaysClosed) {
    DirectGraphics graphics(&device);
    struct Case {
        const char* what;
        int queued;
        std::function<void()> pass;
        bool raises;
    };
    const Case cases[] = {
        {"startSprite", 0, [&] { graphics.startSprite(); }, false},
        {"a flush of nothing", 0, [&] { graphics.flushSprites(); }, false},
        // The first queued draw finds no pass open; the queue keeps every record for a later flush.
        {"a flush of two", 2, [&] { graphics.flushSprites(); }, true},
    };
    for (const Case& test : cases) {
        boxes.clear();
        for (int i = 0; i < test.queued; ++i) {
            graphics.queueTexture(&picture, 10 * i, 0);
        }
        script.fail(GfxOperation::createSprite, D3DERR_INVALIDCALL);
        if (test.raises) {
            EXPECT_THROW(test.pass(), SpriteNotBeginException) << test.what;
        } else {
            EXPECT_NO_THROW(test.pass()) << test.what;
        }
        script.succeed(GfxOperation::createSprite);
        EXPECT_EQ(shownBoxes(), Boxes{spriteBox}) << test.what;
        EXPECT_FALSE(graphics.isSpriteBegun()) << test.what;
        EXPECT_THROW(graphics.drawTexture(&picture, 0, 0), SpriteNotBeginException) << test.what;
        EXPECT_EQ(graphics.queuedSprites(), static_cast<std::size_t>(test.queued)) << test.what;
        EXPECT_TRUE(device.spriteDraws().empty()) << test.what;
    }
    // Once the device makes sprites again, the kept records are drawn in their order.
    graphics.flushSprites();
    EXPECT_EQ(graphics.queuedSprites(), 0u);
    ASSERT_EQ(device.spriteDraws().size(), 2u);
    EXPECT_EQ(device.spriteDraws()[0].translation.x, 0.0f);
    EXPECT_EQ(device.spriteDraws()[1].translation.x, 10.0f);
}

} // namespace
} // namespace zolt::dxt
