// The statements that start effects: full-screen transitions, background shakes, and the picture
// effects made from a description.
#include "adventure/components/adv_background.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/effects/alpha_shift_effect.h"
#include "adventure/effects/blind_effect.h"
#include "adventure/effects/cross_stream_effect.h"
#include "adventure/effects/curtain_effect.h"
#include "adventure/effects/direct_alpha_blend.h"
#include "adventure/effects/effect_layer.h"
#include "adventure/effects/fade_effect.h"
#include "adventure/effects/non_effect.h"
#include "adventure/effects/shake_direct_effect.h"
#include "adventure/effects/stream_effect.h"
#include "adventure/script/statement_analyzer.h"
#include "foundation/exceptions.h"
#include "graphics/draw/color.h"

namespace kova::adv::anz {
namespace {

using effect::DEFAULT_BAND;
using effect::DEFAULT_SHIFT_STEP;
using effect::positiveOr;
using zolt::ZString;

// Used when a fade's step is zero, negative or not a number.
constexpr int DEFAULT_ALPHA_STEP = 13;

zolt::excp::Exception unknownEffect(const ZString& name) {
    return zolt::excp::Exception(u"指定のエフェクト名が見つかりません。：", name.c_str());
}

bool startsWith(const ZString& text, const char16_t* prefix) {
    return text.indexOf(prefix) == 0;
}

bool contains(const ZString& text, const char16_t* part) {
    return text.indexOf(part) >= 0;
}

// Unpacks the ARGB value into the red, green, blue, alpha order that Color is given here. Opaque
// black, 0xFF000000, becomes 0, 0, 0, 255.
zolt::dxt::Color colorOf(std::uint32_t argb) {
    return zolt::dxt::Color(static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
                            static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24 & 0xFF));
}

std::unique_ptr<effect::DirectEffect> createAlphaBlend(const ZString& description,
                                                       zolt::util::StringTokenizer& words) {
    bool in = true;
    // The direction word is optional, so the description is searched for one before a word is
    // taken; otherwise the step would be consumed as the direction. "fade false 20" fades out with
    // step 20, "fade 20" fades in with step 20, and "fade 0" fades in with step 13.
    if (contains(description, u"true") || contains(description, u"false")) {
        try {
            in = StatementAnalyzer::parseBool(ZString(words.nextToken()));
        } catch (const zolt::excp::ValueFormatException&) {
            // An unreadable direction fades in.
        }
    }
    const int step = StatementAnalyzer::parseInt(ZString(words.nextToken()));
    return std::make_unique<effect::DirectAlphaBlend>(in, step > 0 ? step : DEFAULT_ALPHA_STEP);
}

} // namespace

// Works on a tokenizer of its own, so it does not advance the words of the current statement.
// charaEffect() and backChange() pass it the end of their statement, starting at the effect's
// name.
std::unique_ptr<effect::DirectEffect> StatementAnalyzer::createDirectEffect(const ZString& description) {
    zolt::util::StringTokenizer words(description, u": ,");
    const ZString name = ZString(words.nextToken()).toLowerCase();
    if (name == u"fade") {
        return createAlphaBlend(description, words);
    }
    if (name == u"shake") {
        // Amplitude and cycles are read in separate statements to keep their order, which an
        // argument list would not guarantee.
        const int amplitude = parseInt(ZString(words.nextToken()));
        const int cycles = parseInt(ZString(words.nextToken()));
        return std::make_unique<effect::ShakeDirectEffect>(amplitude, cycles);
    }
    throw unknownEffect(name);
}

std::unique_ptr<effect::ShiftEffect> StatementAnalyzer::createShiftEffect(const ZString& name, bool in,
                                                                          int size) {
    // The name carries the options: a leading "v" means vertical and a trailing "r" means reverse.
    // "vblindr" therefore gives a vertical, reversed BlindEffect. A new effect name that happens
    // to start or end with these letters would switch the options on.
    const bool vertical = startsWith(name, u"v");
    const bool reverse = !name.empty() && name.back() == u'r';
    // One size argument serves as step or as band width, depending on the effect chosen below, and
    // each use has its own default.
    const int step = positiveOr(size, DEFAULT_SHIFT_STEP);
    const int band = positiveOr(size, DEFAULT_BAND);
    if (name == u"fade") {
        return std::make_unique<effect::FadeEffect>(step, in);
    }
    // Names are matched by the part they contain, so that prefixes and suffixes are accepted,
    // whereas "fade" and "non" have to match exactly.
    if (contains(name, u"blind")) {
        // Cross names also contain "blind", so they are picked out first. They take no vertical
        // option.
        if (startsWith(name, u"cross")) {
            return std::make_unique<effect::CrossBlindEffect>(in, reverse, band, 2);
        }
        return std::make_unique<effect::BlindEffect>(in, vertical, reverse, band, 1);
    }
    if (contains(name, u"stream")) {
        if (startsWith(name, u"cross")) {
            return std::make_unique<effect::CrossStreamEffect>(in, reverse, band, 1);
        }
        return std::make_unique<effect::StreamEffect>(in, vertical, reverse, band, 1);
    }
    if (contains(name, u"alphashift")) {
        return std::make_unique<effect::AlphaShiftEffect>(in, vertical, step, reverse);
    }
    if (contains(name, u"curtain")) {
        return std::make_unique<effect::CurtainEffect>(in, vertical, step);
    }
    if (name == u"non") {
        return std::make_unique<effect::NonEffect>(in);
    }
    throw unknownEffect(name);
}

void StatementAnalyzer::shiftEffect() {
    const ZString name = nextToken().toLowerCase();
    const std::uint32_t argb = parseColor(nextToken());
    const bool in = parseBool(nextToken());
    // The words are read in the order name, colour, direction, size. An unknown name or an
    // unreadable word raises before the effect layer or the talk area has been changed, so the
    // scene stays as it was.
    std::unique_ptr<effect::ShiftEffect> transition = createShiftEffect(name, in, parseInt(nextToken()));
    // The colour has to be set before the next line, which moves the transition away and leaves
    // this pointer null.
    transition->setColor(colorOf(argb));
    effectLayer->setEffect(std::move(transition));
    // A button held from before cannot skip it.
    effectLayer->holdSkip = true;
    // Hiding the area here also makes the next sentence statement open it again, because
    // sentence() tests this flag.
    talkArea->visible = false;
    waitFlag = true;
}

void StatementAnalyzer::backEffect() {
    const ZString name = nextToken().toLowerCase();
    std::unique_ptr<effect::DirectEffect> shake;
    if (name == u"shake") {
        // The amplitude is read on its own line so that it takes the first word and the cycle
        // count the second.
        const int amplitude = parseInt(nextToken());
        shake = std::make_unique<effect::ShakeDirectEffect>(amplitude, parseInt(nextToken()));
    }
    // No effect raises NullPointerException.
    background->setEffect(std::move(shake));
    // Reached just when setEffect() has returned, so a statement that raises does not set the
    // wait.
    waitFlag = true;
}

} // namespace kova::adv::anz
