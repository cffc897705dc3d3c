/*
 * Shows a picture that fades in from black, stays for a while and fades out again, then requests
 * the next scene. update() moves a counter through the three states, and draw() lays a black
 * texture over the picture with an alpha derived from that counter. init() discards both images,
 * so create() has to come after it; without them draw() does nothing.
 */
#include "graphics/scene/logo_scene.h"

#include "foundation/exceptions.h"
#include "foundation/zmessage_box.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_interface.h"

#include <algorithm>

namespace zolt::dxt::scene {
namespace {

// Counter values at which the fades and the hold end; the counter grows by the step each frame.
constexpr std::int32_t FADE_END = 255;
constexpr std::int32_t HOLD_END = 300;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000;

} // namespace

LogoScene::LogoScene(SceneManager* manager) : Scene(manager) {}

LogoScene::~LogoScene() {
    release();
}

void LogoScene::init() {
    state = STATE_FADE_IN;
    counter = 0;
    picture.reset();
    blackTexture.reset();
}

bool LogoScene::create(platform::window::WindowHandle*, platform::gfx::Device* device) {
    SetSize(device);
    try {
        if (device == nullptr) {
            throw excp::NullPointerException();
        }
        auto loaded = std::make_unique<material::SurfaceImage>();
        material::SurfaceImage::load(*device, imagePath.c_str(), *loaded);
        // Stored only after the load has succeeded, so a missing file leaves the former picture in
        // place.
        picture = std::move(loaded);
        blackTexture = std::make_unique<material::Texture>();
        blackTexture->createSolid(*device, 1, 1, OPAQUE_BLACK);
    } catch (const excp::FileNotFoundException& e) {
        util::ZMessageBox::error(u"LogoScene::create()", e.getMessage());
        return false;
    }
    return true;
}

void LogoScene::update(event::InputInterface* input) {
    if (input) {
        // The word read is dropped, so no button shortens the logo.
        input->poll();
    }
    counter += step;
    switch (state) {
    case STATE_FADE_IN:
        // The limit itself still belongs to the fade: with a step of 5, the 51st update reaches
        // 255 and the 52nd changes the state.
        if (counter > FADE_END) {
            state = STATE_HOLD;
            counter = 0;
        }
        break;
    case STATE_HOLD:
        if (counter > HOLD_END) {
            state = STATE_FADE_OUT;
            counter = 0;
        }
        break;
    default:
        if (counter > FADE_END) {
            // Pinned at the limit so that the screen stays black; the request is repeated on each
            // update until the scene is left.
            counter = FADE_END;
            setRequest(REQUEST_NEXT);
        }
        break;
    }
}

int LogoScene::getFadeAlpha() const {
    switch (state) {
    case STATE_FADE_IN:
        // Runs opposite to the fade-out: counter 0 gives 255, full black, and counter 255 gives 0,
        // the bare picture.
        return FADE_END - counter;
    case STATE_FADE_OUT:
        return counter;
    default:
        // A negative value tells draw() to leave out the black texture during the hold.
        return -1;
    }
}

void LogoScene::draw(DirectGraphics* graphics) {
    if (!picture || !blackTexture) {
        return;
    }
    // The picture comes first, so that the black texture covers it.
    graphics->drawSurface(picture.get());
    graphics->centerOrigin = false;
    graphics->startSprite();
    if (!graphics->isSpriteBegun()) {
        return;
    }
    if (const int fadeAlpha = getFadeAlpha(); fadeAlpha >= 0) {
        // The counter may lie outside the alpha range, depending on the step.
        blackTexture->setAlpha(std::clamp(fadeAlpha, 0, 255));
        graphics->drawTexture(blackTexture.get(), static_cast<float>(getWidth()),
                              static_cast<float>(getHeight()));
    }
    graphics->endSprite();
}

// Also run by the destructor; repeating it is harmless, as the pointers are then already empty.
void LogoScene::release() {
    picture.reset();
    blackTexture.reset();
}

} // namespace zolt::dxt::scene
