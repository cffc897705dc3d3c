// vesk::action::cmp::ComboDisplay and ComboNumber: the combo counter at the top right of the action
// screen, a label with four digits that pop in when they change, held after the combo ends and faded.
#pragma once

#include "graphics/draw/texture.h"
#include "graphics/draw/texture_state.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zolt::dxt {
class DirectGraphics;
}

namespace vesk::action::cmp {

class ComboNumber {
public:
    // The digit states.
    static constexpr int HIDDEN = 0;
    static constexpr int POPPING = 2;
    static constexpr int SHOWN = 3;
    static constexpr int FADING = 4;

    // Shows a cell of the number texture, which stays the display's.
    ComboNumber(std::int32_t x, std::int32_t y, zolt::dxt::material::Texture* numberTexture);
    ComboNumber(const ComboNumber&) = delete;
    ComboNumber& operator=(const ComboNumber&) = delete;
    virtual ~ComboNumber();

    // The digit's cell centred on (x, y), scaled while popping; leaves the centre origin on.
    virtual void draw(zolt::dxt::DirectGraphics& graphics);

    // Back to 0, hidden and opaque, for a new combo.
    void reset();

    std::int32_t x;
    std::int32_t y;
    std::int32_t digit = -1;
    std::int32_t state = HIDDEN;
    std::int32_t popFrames = 10;
    std::int32_t alphaStep = 25;
    float scale = 1.0f;
    float scaleStep = 2.0f / static_cast<float>(popFrames);
    float startScale = 3.0f;
    std::unique_ptr<zolt::dxt::material::TextureState> sprite;
};

class ComboDisplay {
public:
    // The display states.
    static constexpr int HIDDEN = 0;
    static constexpr int COUNTING = 2;
    static constexpr int HOLDING = 3;
    static constexpr int FADING = 4;

    static constexpr int digitCount = 4;

    ComboDisplay();
    ComboDisplay(const ComboDisplay&) = delete;
    ComboDisplay& operator=(const ComboDisplay&) = delete;
    virtual ~ComboDisplay();

    // The label at (x, y) in the caller's centre-origin mode, then the digits; nothing while hidden.
    virtual void draw(zolt::dxt::DirectGraphics& graphics);

    // Loads "image/combo_num.ztx" (32 × 32 digits 0 to 9) and "image/combo_hit.ztx", and places the
    // label and the digits for a screen of that size.
    void load(platform::gfx::Device& device, int screenWidth, int screenHeight);
    // The object manager's combo count, once a play frame before step.
    void setCombo(std::int32_t combo);
    // One frame of the pops, the hold and the fade.
    void step();

    // The digits, ones first; null before load.
    ComboNumber* getDigit(int place) const { return digits[static_cast<std::size_t>(place)].get(); }
    zolt::dxt::material::Texture* getLabelTexture() const { return labelTexture.get(); }
    zolt::dxt::material::Texture* getNumberTexture() const { return numberTexture.get(); }

    std::int32_t counter = 0;
    std::int32_t state = HIDDEN;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t lastValue = 0;

private:
    void resetDigits();
    void showDigits(std::int32_t combo);
    // Every digit that is not hidden takes the state.
    void setShownDigits(int newState);
    void stepCounting();
    void stepHolding();
    void stepFading();
    template <class Visit> void forEachDigit(Visit visit);

    std::array<std::unique_ptr<ComboNumber>, digitCount> digits;
    std::unique_ptr<zolt::dxt::material::Texture> numberTexture;
    std::unique_ptr<zolt::dxt::material::Texture> labelTexture;
};

} // namespace vesk::action::cmp
