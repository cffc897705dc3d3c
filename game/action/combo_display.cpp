/*
 * Turns the running combo count into a label and up to four digits through the states COUNTING,
 * HOLDING, FADING and HIDDEN. setCombo compares the count with the last one, marks the digits to
 * pop and picks the state; step then advances the pops, the hold or the fade, and draw shows the
 * result. The pops and the hold share one counter, so a change of state zeroes it. The digits
 * carry states of their own, which the display sets together when the hold or the fade begins.
 */
#include "game/action/combo_display.h"

#include "graphics/draw/direct_graphics.h"

#include <algorithm>

namespace vesk::action::cmp {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;
using zolt::dxt::material::TextureState;

namespace {

constexpr int numberCell = 32;
constexpr int numberFrames = 10;
// The display counter runs over a pop, then rests at -1 until the next change.
constexpr int popCounterEnd = 10;
constexpr int holdFrames = 60;
constexpr int labelFadeStep = 25;
constexpr std::array<std::int32_t, ComboDisplay::digitCount> placeValues{1, 10, 100, 1000};

} // namespace

// ---- ComboNumber ----

ComboNumber::ComboNumber(std::int32_t x, std::int32_t y, Texture* numberTexture)
    : x(x), y(y), sprite(std::make_unique<TextureState>(false)) {
    sprite->bind(numberTexture);
    sprite->setAlpha(255);
}

ComboNumber::~ComboNumber() = default;

void ComboNumber::reset() {
    digit = 0;
    state = HIDDEN;
    // The fade leaves the sprite at alpha 0, so a new combo has to make it opaque again.
    sprite->setAlpha(255);
}

void ComboNumber::draw(DirectGraphics& graphics) {
    if (state == HIDDEN) {
        return;
    }
    sprite->setFrame(std::max(digit, 0));
    Texture* cell = sprite->apply();
    if (!cell) {
        return;
    }
    graphics.centerOrigin = true;
    graphics.drawTexture(cell, x, y, state == POPPING ? scale : 1.0f);
}

// ---- ComboDisplay ----

ComboDisplay::ComboDisplay() = default;

ComboDisplay::~ComboDisplay() = default;

void ComboDisplay::load(platform::gfx::Device& device, int screenWidth, int screenHeight) {
    // The digits are given a plain pointer to the number texture, so they go before that texture
    // is replaced.
    digits = {};
    auto numbers = std::make_unique<Texture>();
    numbers->loadDivided(u"image/combo_num.ztx", device, numberCell, numberCell, numberFrames);
    numberTexture = std::move(numbers);
    auto label = std::make_unique<Texture>();
    label->load(u"image/combo_hit.ztx", device);
    labelTexture = std::move(label);
    const int labelWidth = labelTexture->getCellWidth();
    // Half the label's width in from the right edge, so that a label drawn centred on x ends at
    // the edge.
    x = screenWidth - (labelWidth >> 1);
    y = screenHeight >> 3;
    for (int place = 0; place < digitCount; ++place) {
        // The ones stand furthest right and each higher place moves left by a third of a cell, so
        // the cells overlap. With x at 576, a label 128 wide and cells 32 wide, the places fall at
        // 534, 523, 512 and 502.
        const int digitX = x - numberTexture->getCellWidth() * (place + 1) / 3 - (labelWidth >> 2);
        digits[static_cast<std::size_t>(place)] =
            std::make_unique<ComboNumber>(digitX, y, numberTexture.get());
    }
}

template <class Visit> void ComboDisplay::forEachDigit(Visit visit) {
    for (const auto& number : digits) {
        if (number) {
            visit(*number);
        }
    }
}

void ComboDisplay::setCombo(std::int32_t combo) {
    // A count that drops to 0 needs two calls to settle in HOLDING: on the first it still differs
    // from lastValue, so the end of the method sets COUNTING again; on the second the two are
    // equal and the early return keeps HOLDING.
    if (state == COUNTING && combo == 0) {
        state = HOLDING;
        counter = 0;
        setShownDigits(ComboNumber::SHOWN);
    }
    if (lastValue == 0 && combo > 0) {
        if (labelTexture) {
            labelTexture->setAlpha(255);
        }
        resetDigits();
    }
    if (state == FADING && combo > 0) {
        resetDigits();
    }
    if (combo == lastValue) {
        return;
    }
    lastValue = combo;
    showDigits(combo);
    state = COUNTING;
    counter = 0;
}

void ComboDisplay::resetDigits() {
    forEachDigit([](ComboNumber& number) { number.reset(); });
}

// A place pops when its digit changes, and also when it is hidden: a fresh count whose digit there is
// the 0 the reset left (the ones of a first count of 10) would otherwise never show.
void ComboDisplay::showDigits(std::int32_t combo) {
    for (int place = 0; place < digitCount; ++place) {
        ComboNumber* number = digits[static_cast<std::size_t>(place)].get();
        const std::int32_t placeValue = placeValues[static_cast<std::size_t>(place)];
        const bool present = place == 0 ? combo > 0 : combo >= placeValue;
        if (!number || !present) {
            continue;
        }
        // The remainder cuts off the higher places and the division the lower ones: in 1234 the
        // hundreds are 1234 % 1000 / 100 = 2. A count above 9999 shows its last four digits.
        const std::int32_t shown = combo % (placeValue * 10) / placeValue;
        if (shown != number->digit || number->state == ComboNumber::HIDDEN) {
            number->digit = shown;
            number->state = ComboNumber::POPPING;
        }
    }
}

void ComboDisplay::setShownDigits(int newState) {
    forEachDigit([newState](ComboNumber& number) {
        if (number.state != ComboNumber::HIDDEN) {
            number.state = newState;
        }
    });
}

void ComboDisplay::step() {
    switch (state) {
    case COUNTING:
        stepCounting();
        break;
    case HOLDING:
        stepHolding();
        break;
    case FADING:
        stepFading();
        break;
    default:
        break;
    }
}

void ComboDisplay::stepCounting() {
    ++counter;
    if (counter > popCounterEnd) {
        counter = -1;
    }
    forEachDigit([this](ComboNumber& number) {
        if (number.state == ComboNumber::POPPING) {
            // setCombo zeroes the counter, so with the default scales a pop runs from 2.8 at
            // counter 1 down to 1.0 at counter 10, and the next step ends it. All popping digits
            // share the counter, so a new change restarts a pop that is still running.
            if (counter > 0) {
                number.scale = number.startScale - number.scaleStep * static_cast<float>(counter);
            } else {
                number.scale = 1.0f;
                number.state = ComboNumber::SHOWN;
            }
        } else if (number.state == ComboNumber::FADING) {
            number.sprite->setAlpha(number.sprite->getAlpha() - number.alphaStep);
        }
    });
}

void ComboDisplay::stepHolding() {
    // The test sees the counter before it is raised: the values 0 to 60 pass by and the fade
    // starts on the 62nd step of the hold.
    if (counter++ > holdFrames) {
        state = FADING;
        counter = 0;
        setShownDigits(ComboNumber::FADING);
    }
}

void ComboDisplay::stepFading() {
    // The label's alpha is the fade's only memory and the digits copy it. From 255 it goes 230,
    // 205 and so on to 5, then 0 on the eleventh step. Without a label the result is 0 and the
    // display hides at once.
    const int alpha = std::clamp((labelTexture ? labelTexture->getAlpha() : 0) - labelFadeStep, 0, 255);
    if (labelTexture) {
        labelTexture->setAlpha(alpha);
    }
    forEachDigit([alpha](ComboNumber& number) { number.sprite->setAlpha(alpha); });
    if (alpha == 0) {
        state = HIDDEN;
        counter = 0;
        forEachDigit([](ComboNumber& number) { number.state = ComboNumber::HIDDEN; });
    }
}

void ComboDisplay::draw(DirectGraphics& graphics) {
    if (state == HIDDEN) {
        return;
    }
    if (labelTexture) {
        graphics.drawTexture(labelTexture.get(), x, y);
    }
    // From the thousands down to the ones, so that where the cells overlap the lower place lies on
    // top.
    for (auto number = digits.rbegin(); number != digits.rend(); ++number) {
        if (*number) {
            (*number)->draw(graphics);
        }
    }
}

} // namespace vesk::action::cmp
