/*
 * Turns a font request into a fontconfig pattern, lets fontconfig pick the nearest installed font,
 * and reduces the answer to a file, a face index and two flags for synthetic styling. matchFont
 * drives the steps: patternFor builds the query, the substitutions complete it, and describe reads
 * the result. Patterns are held by unique_ptr, so an early return frees them too.
 */
#include "platform/text/freetype/font_matcher.h"

#include "platform/unicode.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform::text::freetype {
namespace {

inline constexpr std::uint8_t HANGUL_CHARSET = 129;
inline constexpr std::uint8_t GB2312_CHARSET = 134;
inline constexpr std::uint8_t CHINESEBIG5_CHARSET = 136;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The pointer is valid only as long as the string it came from is alive and unchanged.
const FcChar8* fcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

Pattern patternFor(const FontRequest& request) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return pattern;
    }
    if (!request.face.empty()) {
        // The temporary UTF-8 string lives until the end of this statement, which is enough
        // because fontconfig stores its own copy.
        FcPatternAddString(pattern.get(), FC_FAMILY, fcText(toUtf8(request.face)));
    }
    if (const char* language = languageOf(request.charset)) {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    }
    // A weight of zero or less means no preference. FcWeightFromOpenType then changes the scale:
    // 400 becomes fontconfig's 80 and 700 becomes 200.
    const int weight = request.weight > 0 ? request.weight : FW_NORMAL;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The low two bits hold the pitch; the family bits above them play no part in the match.
    if ((request.pitchAndFamily & 0x3) == FIXED_PITCH) {
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    }
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

// A property missing from the pattern leaves value untouched, so the fallback is returned.
int integerOf(FcPattern* pattern, const char* name, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, name, 0, &value);
    return value;
}

// The match must contain a file name, which matchFont checks first, since a std::string cannot be
// built from null. The name belongs to the pattern and is copied here before the pattern is
// destroyed.
MatchedFont describe(FcPattern* match, const FontRequest& request) {
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    MatchedFont matched;
    matched.file = reinterpret_cast<const char*>(file);
    matched.index = integerOf(match, FC_INDEX, 0);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    matched.embolden = embolden == FcTrue;
    // Slanting is synthesised only when italic was asked for and the match is upright or states no
    // slant; a match that is already oblique is left as it is.
    matched.oblique = request.italic && integerOf(match, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
    return matched;
}

} // namespace

const char* languageOf(std::uint8_t charset) {
    switch (charset) {
    case SHIFTJIS_CHARSET:
        return "ja";
    case HANGUL_CHARSET:
        return "ko";
    case GB2312_CHARSET:
        return "zh-cn";
    case CHINESEBIG5_CHARSET:
        return "zh-tw";
    case ANSI_CHARSET:
        return "en";
    default:
        return nullptr;
    }
}

std::optional<MatchedFont> matchFont(const FontRequest& request) {
    if (!FcInit()) {
        return std::nullopt;
    }
    Pattern pattern = patternFor(request);
    if (!pattern) {
        return std::nullopt;
    }
    // Both substitutions have to run before FcFontMatch: the first applies the configured aliases
    // and rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    return describe(match.get(), request);
}

} // namespace platform::text::freetype
