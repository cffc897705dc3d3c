// kova::adv::cmp::SentenceDisplay: one sentence of the script in the talk area, a name line and up to
// three lines of text laid out glyph by glyph, typed out (each glyph at once or fading in), held with
// a blinking "▼" marker until the advance button is pressed, then faded out.
#pragma once

#include "adventure/components/adv_component.h"
#include "adventure/components/adv_talk_area.h"
#include "adventure/components/glyph.h"
#include "adventure/components/sentence_layout.h"
#include "foundation/zstring.h"
#include "graphics/draw/font.h"
#include "graphics/draw/glyph_text.h"
#include "graphics/draw/texture.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kova::adv::cmp {

// The sentence a display shows, as it was set, and how far the reader had come with it.
struct SentenceRecord {
    int state = 0;
    int size = 0;
    zolt::ZString speaker;
    zolt::ZString text;
    bool fade = false;
    bool instant = false;
    bool advanceHeld = false;
};

class SentenceDisplay : public ADVComponent {
public:
    static constexpr int IDLE = 0;
    static constexpr int TYPING = 1;
    static constexpr int WAITING = 2;
    static constexpr int FADING_OUT = 3;

    // The talk area is not owned; the display is placed relative to it and draws only while it shows.
    SentenceDisplay(platform::gfx::Device& device, ADVTalkArea& talkArea);
    ~SentenceDisplay() override;

    // The glyph size of a size word: "small" 15, "big" 36, anything else 23 (case is ignored).
    static int sizeFromWord(std::u16string_view word);

    // Lays the sentence out and starts typing it. The name "null" shows no name line. A text that
    // needs more than three lines raises IllegalArgumentException and leaves the display as it was.
    void setSentence(int size, std::u16string_view name, std::u16string_view text, bool fade, bool instant);
    // Back to idle with nothing to show; whether the advance button is held is kept.
    void clear();
    SentenceRecord record() const;
    // Sets a recorded sentence again: one being typed is typed again, one the reader was reading is
    // shown whole to wait for the advance button; one fading out or none leaves the display idle.
    void restore(const SentenceRecord& recorded);

    // One frame with the raw input word; true when the display is idle afterwards.
    bool update(int mask);
    void draw(zolt::dxt::DirectGraphics& graphics) override;

    int getState() const { return state; }
    int getCounter() const { return counter; }
    bool isMarkerVisible() const { return markerVisible; }
    bool isAdvanceHeld() const { return advanceHeld; }
    int getMarkerX() const { return markerX; }
    int getMarkerY() const { return markerY; }
    const zolt::ZString& getName() const { return name; }
    const zolt::ZString& getText() const { return text; }
    const std::vector<Glyph>& getGlyphs() const { return glyphs; }
    int getLineGlyphCount(int line) const { return lines.at(static_cast<std::size_t>(line)).count; }
    zolt::dxt::material::Texture* getTextTexture() const { return textTexture.get(); }
    zolt::dxt::material::Texture* getMarkerTexture() const { return markerTexture.get(); }

    // Input-word bits of the advance and complete buttons; the scene sets its buttons 1 and 2.
    int advanceMask = 0x10;
    int completeMask = 0x20;

private:
    void clearGlyphs();
    void showAll();
    void updateTyping(int mask);
    void typingStep();
    void updateWaiting(int mask);
    bool updateFadingOut(int mask);
    void buildTextTexture();
    zolt::dxt::GlyphLine rasterizeGlyphs(std::span<Glyph> run);
    zolt::dxt::Font& fontOf(Glyph& glyph);
    void queueWithShadow(zolt::dxt::DirectGraphics& graphics, zolt::dxt::material::Texture* texture, int atX,
                         int atY) const;

    bool advanceHeld = false;
    bool markerVisible = false;
    bool fade = false;
    bool instant = false;
    int state = IDLE;
    int counter = 0;
    // The glyph size and the speaker as the sentence was set.
    int sentenceSize = 0;
    zolt::ZString speakerName;
    int markerX = 0;
    int markerY = 0;
    // The height of "＠" in the display's font, −1 when it cannot be measured.
    int atSignHeight = -1;
    zolt::dxt::Font font{23, u"ＭＳ ゴシック"};
    zolt::ZString name;
    zolt::ZString text;
    platform::gfx::Device* device;
    std::unique_ptr<zolt::dxt::material::Texture> textTexture;
    std::unique_ptr<zolt::dxt::material::Texture> markerTexture;
    std::array<TextLine, lineCount> lines{};
    std::vector<Glyph> glyphs;
    ADVTalkArea* talkArea;
};

} // namespace kova::adv::cmp
