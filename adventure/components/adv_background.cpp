/*
 * Keeps up to two pictures, the current one and a switch picture waiting to replace it, and at
 * most one effect that works on one of them. The effect holds only a plain pointer to its picture,
 * so replacing a picture has to be followed by retargetEffect. The drawMode bits decide whether
 * draw shows the current picture, the effect or both, and update promotes the switch picture when
 * the effect ends. A source is kept beside each picture, which lets takeRecord and restore carry
 * the background over to newly made pictures.
 */
#include "adventure/components/adv_background.h"

#include "foundation/exceptions.h"

#include <utility>

namespace kova::adv::cmp {
namespace {

using zolt::dxt::material::Texture;

constexpr char16_t noEffect[] = u"エフェクトが設定されていません。";

std::unique_ptr<Texture> solidPicture(platform::gfx::Device& device, int width, int height,
                                      std::uint32_t argb) {
    auto picture = std::make_unique<Texture>();
    picture->createSolid(device, width, height, argb);
    return picture;
}

std::unique_ptr<Texture> loadedPicture(platform::gfx::Device& device, const char16_t* path) {
    auto picture = std::make_unique<Texture>();
    // If load raises, the unfinished picture is freed here and the exception goes on to the
    // caller.
    picture->load(path, device);
    return picture;
}

PictureSource colourSource(std::uint32_t argb) {
    return {PictureSource::Kind::colour, argb, {}, 255};
}

PictureSource imageSource(const char16_t* path) {
    return {PictureSource::Kind::image, 0, zolt::ZString(path), 255};
}

// The source with the alpha the picture has now.
PictureSource withAlphaOf(const PictureSource& source, const Texture* picture) {
    PictureSource taken = source;
    // Alpha lives in the picture, not in the stored source, so it is read at the moment of
    // recording; without a picture it counts as 255.
    taken.alpha = picture ? picture->getAlpha() : 255;
    return taken;
}

void requireEffect(const effect::DirectEffect* pictureEffect) {
    if (!pictureEffect) {
        throw zolt::excp::NullPointerException(noEffect);
    }
}

} // namespace

ADVBackground::ADVBackground() = default;

ADVBackground::~ADVBackground() = default;

void ADVBackground::setColor(platform::gfx::Device& device, std::uint32_t argb, bool fullSize) {
    if (fullSize) {
        switchPicture.reset();
        // The switch picture is made at full screen size because it is drawn by the effect, and
        // the stretching in draw applies only to the current picture.
        switchPicture = solidPicture(device, screenWidth, screenHeight, argb);
        switchSource = colourSource(argb);
    } else {
        current.reset();
        current = solidPicture(device, 1, 1, argb);
        currentSource = colourSource(argb);
        drawMode = DRAW_PICTURE;
    }
    retargetEffect();
}

void ADVBackground::setImage(platform::gfx::Device& device, const char16_t* path) {
    current.reset();
    currentSource = {};
    // Loading can raise, so the effect is first pointed at no picture and the source is emptied. A
    // failed load then leaves neither a pointer to the freed picture nor a source that names it.
    retargetEffect();
    current = loadedPicture(device, path);
    currentSource = imageSource(path);
    drawMode = DRAW_PICTURE;
    retargetEffect();
}

void ADVBackground::setSwitchImage(platform::gfx::Device& device, const char16_t* path) {
    switchPicture.reset();
    switchSource = {};
    // As in setImage, the effect lets go of the old picture before the load that may raise. The
    // draw mode stays as it is, since the switch picture is shown only through an effect.
    retargetEffect();
    switchPicture = loadedPicture(device, path);
    switchSource = imageSource(path);
    retargetEffect();
}

void ADVBackground::clear() {
    current.reset();
    currentSource = {};
    drawMode = DRAW_PICTURE;
    retargetEffect();
}

void ADVBackground::setEffect(std::unique_ptr<effect::DirectEffect> shake) {
    requireEffect(shake.get());
    pictureEffect = std::move(shake);
    effectOnSwitch = false;
    retargetEffect();
    // Assigning the bit alone turns off DRAW_PICTURE; otherwise the unmoved picture would be drawn
    // as well as the effect's version of it.
    drawMode = DRAW_EFFECT;
}

void ADVBackground::fade(std::unique_ptr<effect::DirectEffect> crossFade) {
    requireEffect(crossFade.get());
    // Both checks come before any member changes, so a rejected fade leaves the running effect and
    // the draw mode untouched.
    if (!switchPicture) {
        throw zolt::excp::Exception(u"ADVBackground::fade()内で例外発生。",
                                    u"切り替えテクスチャが存在しません。");
    }
    pictureEffect = std::move(crossFade);
    effectOnSwitch = true;
    retargetEffect();
    // The bit is added, not assigned: mode 1 becomes 1 | 2 = 3, and the current picture stays
    // visible under the incoming one.
    drawMode |= DRAW_EFFECT;
}

void ADVBackground::retargetEffect() {
    if (pictureEffect) {
        pictureEffect->setTexture(effectOnSwitch ? switchPicture.get() : current.get());
    }
}

bool ADVBackground::update(bool) {
    if (!pictureEffect) {
        return true;
    }
    if (!pictureEffect->update(false)) {
        return false;
    }
    // This does not ask which picture the effect worked on: a switch picture present when any
    // effect ends becomes the current one. The exchange empties its source, keeping source and
    // picture in step.
    if (switchPicture) {
        current = std::move(switchPicture);
        currentSource = std::exchange(switchSource, {});
    }
    pictureEffect.reset();
    // Only mode 2 has to be set back, or the picture would vanish with its effect. After a fade
    // from mode 1 the mode stays 3, and draw then shows just the picture because no effect is
    // left.
    if (drawMode == DRAW_EFFECT) {
        drawMode = DRAW_PICTURE;
    }
    return true;
}

BackgroundRecord ADVBackground::takeRecord() {
    if (pictureEffect) {
        // The effect leaves with the record while the pictures stay behind to be freed, so it must
        // not keep a pointer to one.
        pictureEffect->setTexture(nullptr);
    }
    return {withAlphaOf(currentSource, current.get()), withAlphaOf(switchSource, switchPicture.get()),
            std::move(pictureEffect), effectOnSwitch, drawMode};
}

void ADVBackground::restore(platform::gfx::Device& device, BackgroundRecord record) {
    // Remaking goes through the ordinary setters, which change the draw mode and give new pictures
    // their own alpha. The recorded alpha, effect and mode are therefore put back afterwards, and
    // the effect is retargeted last, once its picture exists.
    remake(device, record.current, false);
    remake(device, record.switchPicture, true);
    if (current) {
        current->setAlpha(record.current.alpha);
    }
    if (switchPicture) {
        switchPicture->setAlpha(record.switchPicture.alpha);
    }
    pictureEffect = std::move(record.pictureEffect);
    effectOnSwitch = record.effectOnSwitch;
    drawMode = record.drawMode;
    retargetEffect();
}

void ADVBackground::remake(platform::gfx::Device& device, const PictureSource& source, bool asSwitch) {
    switch (source.kind) {
    case PictureSource::Kind::none:
        if (asSwitch) {
            switchPicture.reset();
            switchSource = {};
        } else {
            clear();
        }
        break;
    case PictureSource::Kind::colour:
        // The flag doubles as fullSize: a switch colour is made screen-sized, a current one 1 × 1.
        // A colour that became current through a fade thus returns as a 1 × 1 picture, which draw
        // stretches over the screen.
        setColor(device, source.argb, asSwitch);
        break;
    case PictureSource::Kind::image:
        if (asSwitch) {
            setSwitchImage(device, source.path.c_str());
        } else {
            setImage(device, source.path.c_str());
        }
        break;
    }
}

void ADVBackground::draw(zolt::dxt::DirectGraphics& graphics) {
    if (current && (drawMode & DRAW_PICTURE) != 0) {
        const int width = current->getImageWidth();
        const int height = current->getImageHeight();
        // A picture smaller than the screen both ways is stretched over it (a colour's 1 × 1 picture).
        if (width > 0 && height > 0 && width < screenWidth && height < screenHeight) {
            // Each axis has its own scale: on a 640 × 480 screen a 320 × 120 picture is drawn at
            // 2.0 by 4.0. A 640 × 100 picture is not narrower than the screen, so it takes the
            // other branch and keeps its size.
            graphics.queueTexture(current.get(), x, y, static_cast<float>(screenWidth) / width,
                                  static_cast<float>(screenHeight) / height);
        } else {
            graphics.queueTexture(current.get(), x, y, 1.0f);
        }
    }
    if (pictureEffect && (drawMode & DRAW_EFFECT) != 0) {
        pictureEffect->draw(graphics, x, y);
    }
}

} // namespace kova::adv::cmp
