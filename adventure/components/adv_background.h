// kova::adv::cmp::ADVBackground: the adventure screen's background picture, a picture effect run on
// it (a shake) and the cross-fade to a new picture.
#pragma once

#include "adventure/components/adv_component.h"
#include "adventure/effects/direct_effect.h"
#include "foundation/zstring.h"
#include "graphics/draw/texture.h"

#include <cstdint>
#include <memory>

namespace kova::adv::cmp {

// What a picture of the background was made from, so that it can be made again on a device whose
// resources were released.
struct PictureSource {
    enum class Kind { none, colour, image };
    Kind kind = Kind::none;
    std::uint32_t argb = 0;
    zolt::ZString path;
    // The alpha a running effect left in the picture; taken with the record.
    int alpha = 255;
};

// What the background shows, without its pictures: their sources and the running effect, which
// comes without a picture to work on.
struct BackgroundRecord {
    PictureSource current;
    PictureSource switchPicture;
    std::unique_ptr<effect::DirectEffect> pictureEffect;
    bool effectOnSwitch = false;
    int drawMode = 1;
};

class ADVBackground : public ADVComponent {
public:
    // Draw-mode bits.
    static constexpr int DRAW_PICTURE = 1;
    static constexpr int DRAW_EFFECT = 2;

    ADVBackground();
    ~ADVBackground() override;

    // Without fullSize the current picture becomes a 1 × 1 picture of the colour, stretched over the
    // screen; with it the switch picture becomes a screen-sized one.
    void setColor(platform::gfx::Device& device, std::uint32_t argb, bool fullSize);
    // The current (or switch) picture is loaded from the file; a failed load raises what
    // Texture::load raises, the old picture gone.
    void setImage(platform::gfx::Device& device, const char16_t* path);
    void setSwitchImage(platform::gfx::Device& device, const char16_t* path);
    // No current picture.
    void clear();
    // Runs the effect on the current picture, which then draws only through the effect.
    void setEffect(std::unique_ptr<effect::DirectEffect> pictureEffect);
    // Runs the effect on the switch picture over the current one; the switch picture becomes the
    // current one when the effect ends.
    void fade(std::unique_ptr<effect::DirectEffect> pictureEffect);
    // One frame of the effect (never skipped: the advance flag is not used); true while none runs.
    bool update(bool advance);
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    // Takes what the background shows; the background keeps its pictures and no effect.
    BackgroundRecord takeRecord();
    // Makes the recorded pictures again and runs the recorded effect on them; a picture that cannot
    // be loaded raises what Texture::load raises.
    void restore(platform::gfx::Device& device, BackgroundRecord record);

    int getDrawMode() const { return drawMode; }
    zolt::dxt::material::Texture* getCurrent() const { return current.get(); }
    zolt::dxt::material::Texture* getSwitch() const { return switchPicture.get(); }
    effect::DirectEffect* getEffect() const { return pictureEffect.get(); }
    const PictureSource& getCurrentSource() const { return currentSource; }
    const PictureSource& getSwitchSource() const { return switchSource; }

private:
    // Gives the running effect the picture it works on after that picture was replaced.
    void retargetEffect();
    // Makes the current picture, or the switch picture, again from its source.
    void remake(platform::gfx::Device& device, const PictureSource& source, bool asSwitch);

    int drawMode = DRAW_PICTURE;
    std::unique_ptr<zolt::dxt::material::Texture> current;
    std::unique_ptr<zolt::dxt::material::Texture> switchPicture;
    PictureSource currentSource;
    PictureSource switchSource;
    std::unique_ptr<effect::DirectEffect> pictureEffect;
    // The running effect works on the switch picture (a cross-fade) rather than the current one.
    bool effectOnSwitch = false;
};

} // namespace kova::adv::cmp
