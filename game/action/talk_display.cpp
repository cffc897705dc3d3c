/*
 * Loads the talk window picture, fixes its place near the bottom of the screen and queues it on
 * each draw.
 */
#include "game/action/talk_display.h"

#include "game/action/centre_origin.h"

namespace vesk::action::cmp {

using zolt::dxt::material::Texture;

namespace {

constexpr int talkAlpha = 200;
constexpr int bottomMargin = 10;

} // namespace

TalkDisplay::TalkDisplay(int screenWidth, int screenHeight) {
    setScreenSize(screenWidth, screenHeight);
}

TalkDisplay::~TalkDisplay() = default;

void TalkDisplay::load(platform::gfx::Device& device) {
    // The old picture goes first, so if loading throws, draw finds none and shows nothing.
    talkTexture.reset();
    auto picture = std::make_unique<Texture>();
    picture->load(u"image/talk_area.ztx", device);
    picture->setAlpha(talkAlpha);
    talkTexture = std::move(picture);
    x = 0;
    // With a screen height of 480 and a cell height of 200, y is 480 - 100 - 10 = 370.
    y = screenHeight - talkTexture->getCellHeight() / 2 - bottomMargin;
}

void TalkDisplay::draw(zolt::dxt::DirectGraphics& graphics) {
    if (!talkTexture) {
        return;
    }
    const CentreOrigin topLeft(graphics, false);
    graphics.queueTexture(talkTexture.get(), x, y);
}

} // namespace vesk::action::cmp
