/*
 * Checks the background against a recording device: which sprites it draws, in what order and
 * scale, and how its current picture, switch picture and effect change together. Pictures come
 * from packed files or plain colours; setEffect works on the current picture, while fade needs a
 * switch picture that becomes the current one when the effect ends. The draw mode says whether the
 * picture, the effect or both are drawn, and update reports true once nothing is left to wait for.
 * The last test moves this state through a record into a second background.
 */
#include "adventure/components/adv_background.h"

#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/shake_direct_effect.h"
#include "tests/graphics/texture_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kova::adv::cmp {
namespace {

using effect::DirectAlphaBlend;
using effect::ShakeDirectEffect;
using zolt::dxt::test::messageOf;

constexpr std::uint32_t black = 0xFF000000u;

class ADVBackgroundTest : public zolt::dxt::test::TextureFixture {
protected:
    ADVBackgroundTest() { background.setScreenSize(800, 600); }

    std::vector<platform::gfx::test::SpriteDraw> drawn() {
        // Without this, draws of an earlier call would be counted again, as several tests draw
        // more than once.
        device.clearDraws();
        zolt::dxt::DirectGraphics graphics(&device);
        background.draw(graphics);
        graphics.flushSprites();
        return device.spriteDraws();
    }
    void setPicture(const char* name, int width, int height) {
        // The file has to exist before setImage looks for it. The name is widened one char at a
        // time, which is right only for ASCII names.
        writePacked(name, width, height);
        const std::string path(name);
        background.setImage(device, std::u16string(path.begin(), path.end()).c_str());
    }
    void setSwitchPicture(const char* name, int width, int height) {
        writePacked(name, width, height);
        const std::string path(name);
        background.setSwitchImage(device, std::u16string(path.begin(), path.end()).c_str());
    }
    // Updates until the background reports done; the number of updates it took.
    int updatesUntilDone(bool advance = false) {
        // Starts at 1 because the update that returns true counts as well. The limit keeps an
        // effect that never ends from hanging the test; such an effect gives 100.
        int count = 1;
        while (!background.update(advance) && count < 100) {
            ++count;
        }
        return count;
    }

    ADVBackground background;
};

TEST_F(ADVBackgroundTest, APictureSmallerThanTheScreenIsStretchedOverItAndOthersAreNot) {
    struct Case {
        int width;
        int height;
        float scaleX;
        float scaleY;
    };
    // 400 x 300 gives 800 / 400 = 2 and 600 / 300 = 2. Being short on one side is not enough: 900
    // x 200 is wider than the screen, so its height is not tripled but stays at scale 1, and the
    // same holds for 200 x 700 with the sides exchanged.
    for (const Case c : {Case{1, 1, 800.0f, 600.0f}, Case{400, 300, 2.0f, 2.0f}, Case{800, 600, 1.0f, 1.0f},
                         Case{900, 200, 1.0f, 1.0f}, Case{200, 700, 1.0f, 1.0f}}) {
        setPicture("image/back.ztx", c.width, c.height);
        const auto draws = drawn();
        ASSERT_EQ(draws.size(), 1u) << c.width << " x " << c.height;
        EXPECT_EQ(draws[0].scaling.x, c.scaleX) << c.width << " x " << c.height;
        EXPECT_EQ(draws[0].scaling.y, c.scaleY) << c.width << " x " << c.height;
        EXPECT_EQ(draws[0].translation.x, 0.0f);
        EXPECT_EQ(draws[0].translation.y, 0.0f);
    }
}

TEST_F(ADVBackgroundTest, AColourIsOnePixelStretchedOverTheScreenOrAScreenSizedSwitchPicture) {
    background.setColor(device, black, false);
    ASSERT_NE(background.getCurrent(), nullptr);
    EXPECT_EQ(background.getCurrent()->getImageWidth(), 1);
    EXPECT_EQ(pixelsOf(background.getCurrent()->getTexture()).pixels().at(0, 0), black);
    EXPECT_EQ(background.getDrawMode(), ADVBackground::DRAW_PICTURE);

    // With true the colour goes into the switch picture and is made at full screen size, where the
    // current picture was a single pixel. The black one must survive, since a cross-fade still has
    // to draw it underneath.
    background.setColor(device, 0xFFFFFFFFu, true);
    ASSERT_NE(background.getSwitch(), nullptr);
    EXPECT_EQ(background.getSwitch()->getImageWidth(), 800);
    EXPECT_EQ(background.getSwitch()->getImageHeight(), 600);
    EXPECT_EQ(pixelsOf(background.getCurrent()->getTexture()).pixels().at(0, 0), black) << "current kept";

    background.clear();
    EXPECT_EQ(background.getCurrent(), nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ADVBackgroundTest, AMissingPictureRaisesFileNotFoundAndTheOldPictureIsGone) {
    background.setColor(device, black, false);
    // The old picture is given up before the new one is found, so a caller that catches the
    // exception has an empty background and can't fall back on what was shown before.
    EXPECT_THROW(background.setImage(device, u"image/missing.ztx"), zolt::excp::FileNotFoundException);
    EXPECT_EQ(background.getCurrent(), nullptr);
    EXPECT_TRUE(drawn().empty());
    EXPECT_THROW(background.setSwitchImage(device, u"image/missing.ztx"), zolt::excp::FileNotFoundException);
    EXPECT_EQ(background.getSwitch(), nullptr);
}

TEST_F(ADVBackgroundTest, ACrossFadeDrawsTheColourUnderTheIncomingPictureAndSwapsThemAtItsEnd) {
    background.setColor(device, black, false);
    // Both pointers are kept to prove by identity that the end of the fade moves the incoming
    // texture object into the current place, not a copy of it.
    zolt::dxt::material::Texture* colour = background.getCurrent();
    setSwitchPicture("image/next.ztx", 800, 600);
    zolt::dxt::material::Texture* incoming = background.getSwitch();
    background.fade(std::make_unique<DirectAlphaBlend>(true, 15));
    EXPECT_EQ(background.getDrawMode(), ADVBackground::DRAW_PICTURE | ADVBackground::DRAW_EFFECT);

    // This first update raises the incoming picture's alpha from 0 to 15, which the top byte of
    // the draw colour shows below. The old picture comes first in the draw list and so lies
    // underneath.
    EXPECT_FALSE(background.update(false));
    const auto draws = drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, colour->getTexture());
    EXPECT_EQ(draws[0].scaling.x, 800.0f);
    EXPECT_EQ(draws[1].texture, incoming->getTexture());
    EXPECT_EQ(draws[1].colour >> 24, 15u);

    // 255 / 15 = 17 updates in all; one has been made above, which leaves 16. Passing true doesn't
    // shorten the fade.
    EXPECT_EQ(updatesUntilDone(true), 16) << "done in the 17th update, a held button changes nothing";
    EXPECT_EQ(background.getCurrent(), incoming);
    EXPECT_EQ(background.getSwitch(), nullptr);
    EXPECT_EQ(background.getEffect(), nullptr);
    ASSERT_EQ(drawn().size(), 1u);
    // With the effect gone there is nothing to wait for, so update reports done at once.
    EXPECT_TRUE(background.update(false));
}

TEST_F(ADVBackgroundTest, AShakeDrawsOnlyThroughTheEffectAndThenPlainlyAgain) {
    setPicture("image/back.ztx", 800, 600);
    background.setEffect(std::make_unique<ShakeDirectEffect>(5, 1));
    // DRAW_PICTURE must be off during a shake: the effect draws the picture itself, and a second,
    // unmoved copy would show behind the moving one.
    EXPECT_EQ(background.getDrawMode(), ADVBackground::DRAW_EFFECT);
    auto draws = drawn();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].translation.y, 5.0f) << "the shake's first offset";
    // The end of the effect has to bring back DRAW_PICTURE, or the screen would stay empty from
    // the eighth update on.
    EXPECT_EQ(updatesUntilDone(), 8);
    EXPECT_EQ(background.getDrawMode(), ADVBackground::DRAW_PICTURE);
    draws = drawn();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].translation.y, 0.0f);
}

TEST_F(ADVBackgroundTest, ARunningEffectFollowsAReplacedPicture) {
    setPicture("image/back.ztx", 800, 600);
    background.setEffect(std::make_unique<ShakeDirectEffect>(5, 3));
    setPicture("image/other.ztx", 800, 600);
    // The effect has its own texture pointer, so each change of the current picture must be passed
    // on to it. Otherwise it would go on drawing the picture that was replaced.
    EXPECT_EQ(background.getEffect()->getTexture(), background.getCurrent());
    // Clearing takes the picture but leaves the effect in place with a null texture, and drawing
    // has to cope with that.
    background.clear();
    EXPECT_EQ(background.getEffect()->getTexture(), nullptr);
    EXPECT_NO_THROW(drawn());
}

TEST_F(ADVBackgroundTest, MissingEffectsAndSwitchPicturesAreRefusedAndChangeNothing) {
    background.setColor(device, black, false);
    EXPECT_EQ(messageOf([&] { background.setEffect(nullptr); }), u"エフェクトが設定されていません。");
    // There is no switch picture here either, yet the message is about the effect: the missing
    // effect is noticed first. Only a real effect gets as far as the complaint about the missing
    // switch texture.
    EXPECT_EQ(messageOf([&] { background.fade(nullptr); }), u"エフェクトが設定されていません。");
    EXPECT_EQ(messageOf([&] { background.fade(std::make_unique<DirectAlphaBlend>(true, 15)); }),
              u"ADVBackground::fade()内で例外発生。切り替えテクスチャが存在しません。");
    // A refused call must not leave a half-made change, such as DRAW_EFFECT set with no effect to
    // draw.
    EXPECT_EQ(background.getDrawMode(), ADVBackground::DRAW_PICTURE);
    EXPECT_EQ(background.getEffect(), nullptr);
    EXPECT_TRUE(background.update(false));
}

TEST_F(ADVBackgroundTest, ARecordShowsTheSameOnABackgroundBuiltAnewAndRunsItsEffectOn) {
    using Kind = PictureSource::Kind;
    writePacked("image/back.ztx", 800, 600);
    writePacked("image/next.ztx", 800, 600);
    // Shared by the table of cases and by the run to the end further down, so both record the same
    // kind of fade.
    const auto crossFade = [&](ADVBackground& shown) {
        shown.setColor(device, black, false);
        shown.setSwitchImage(device, u"image/next.ztx");
        shown.fade(std::make_unique<DirectAlphaBlend>(true, 50));
    };
    struct Case {
        const char* what;
        std::function<void(ADVBackground&)> show;
        Kind current;
        Kind switchPicture;
        int drawMode;
    };
    const Case cases[] = {
        {"nothing", [](ADVBackground& shown) { shown.clear(); }, Kind::none, Kind::none,
         ADVBackground::DRAW_PICTURE},
        {"a colour", [&](ADVBackground& shown) { shown.setColor(device, black, false); }, Kind::colour,
         Kind::none, ADVBackground::DRAW_PICTURE},
        {"a picture", [&](ADVBackground& shown) { shown.setImage(device, u"image/back.ztx"); }, Kind::image,
         Kind::none, ADVBackground::DRAW_PICTURE},
        {"a cross-fade from a colour to a picture", crossFade, Kind::colour, Kind::image,
         ADVBackground::DRAW_PICTURE | ADVBackground::DRAW_EFFECT},
        {"a shake",
         [&](ADVBackground& shown) {
             shown.setImage(device, u"image/back.ztx");
             shown.setEffect(std::make_unique<ShakeDirectEffect>(4, 3));
         },
         Kind::image, Kind::none, ADVBackground::DRAW_EFFECT},
    };
    for (const Case& test : cases) {
        ADVBackground shown;
        shown.setScreenSize(800, 600);
        test.show(shown);
        // One update before the record lets a running effect get under way, so a restore that
        // started it from the beginning could be told apart by its progress.
        shown.update(false);
        const int progress = shown.getEffect() ? shown.getEffect()->getProgress() : 0;
        BackgroundRecord record = shown.takeRecord();
        // The record takes the effect over, not a copy: from here on the old background has none,
        // and only the record can run it further.
        EXPECT_EQ(shown.getEffect(), nullptr) << test.what;
        ADVBackground remade;
        remade.setScreenSize(800, 600);
        remade.restore(device, std::move(record));
        EXPECT_EQ(remade.getCurrentSource().kind, test.current) << test.what;
        EXPECT_EQ(remade.getCurrent() != nullptr, test.current != Kind::none) << test.what;
        EXPECT_EQ(remade.getSwitchSource().kind, test.switchPicture) << test.what;
        EXPECT_EQ(remade.getSwitch() != nullptr, test.switchPicture != Kind::none) << test.what;
        EXPECT_EQ(remade.getDrawMode(), test.drawMode) << test.what;
        // The old background still has its switch picture, so the two alphas can be compared: a
        // fade must go on from the same strength, without a jump.
        if (shown.getSwitch() && remade.getSwitch()) {
            EXPECT_EQ(remade.getSwitch()->getAlpha(), shown.getSwitch()->getAlpha()) << test.what;
        }
        if (effect::DirectEffect* running = remade.getEffect()) {
            EXPECT_EQ(running->getProgress(), progress) << test.what;
            // The effect was bound to a texture of the old background and must now point at one of
            // the new. In a cross-fade that is the switch picture, in a shake the current one.
            EXPECT_EQ(running->getTexture(), remade.getSwitch() ? remade.getSwitch() : remade.getCurrent())
                << test.what;
        }
    }
    // A cross-fade taken after two of its seven updates takes the other five, and ends on the
    // picture it brought in.
    crossFade(background);
    background.update(false);
    background.update(false);
    ADVBackground remade;
    remade.setScreenSize(800, 600);
    remade.restore(device, background.takeRecord());
    int updates = 1;
    while (!remade.update(false) && updates < 100) {
        ++updates;
    }
    EXPECT_EQ(updates, 5);
    // The source moves along with the picture when the fade ends. If it stayed behind, a record
    // taken now would name the black colour and not the picture on screen.
    EXPECT_EQ(remade.getCurrentSource().kind, Kind::image);
    EXPECT_EQ(remade.getCurrentSource().path, u"image/next.ztx");
    EXPECT_EQ(remade.getSwitchSource().kind, Kind::none);
}

} // namespace
} // namespace kova::adv::cmp
