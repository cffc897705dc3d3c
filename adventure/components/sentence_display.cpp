/*
 * Runs one sentence through typing, waiting and fading out, one step per update(), and keeps its
 * picture ready for draw(). setSentence() takes glyphs and line counts from SentenceLayout; while
 * typing, each update raises glyph alphas and then renders name and lines into a single texture,
 * which waiting and fading out reuse. The one counter has a different meaning in each state: steps
 * typed, frames since the marker last switched, or alpha taken away, so a change of state must
 * reset it. update() advances whether or not the talk area is shown, but draw() queues nothing
 * until it is.
 */
#include "adventure/components/sentence_display.h"

#include "adventure/components/sentence_layout.h"
#include "foundation/exceptions.h"
#include "graphics/draw/font_metrics.h"

#include <algorithm>

namespace kova::adv::cmp {
namespace {

using zolt::dxt::Font;
using zolt::dxt::GlyphLine;
using zolt::dxt::material::Texture;

constexpr char16_t faceName[] = u"ＭＳ ゴシック";
constexpr std::u16string_view nullName = u"null";

constexpr int fullAlpha = 255;
constexpr int fadeInStep = 30;
constexpr int blinkFrames = 20;
constexpr int fadeOutStep = 50;
// The text texture: rows between strips, extra rows below, and the first line's row without a name.
constexpr int stripGap = 5;
constexpr int extraRows = 15;
constexpr int firstRowWithoutName = 25;
constexpr std::uint32_t shadowColour = 0xFF000000u;

// Gives 0 when the font or its metrics cannot be had, so callers get an empty strip and never a
// negative height.
int textHeightOf(Font& font) {
    const platform::text::Font* handle = font.createHandle();
    if (!handle) {
        return 0;
    }
    const auto metrics = platform::text::textService().textMetrics(*handle);
    return metrics ? std::max(0, metrics->height) : 0;
}

// Copies a block of pixels into a wider one at (left, top), cut to both blocks.
void copyClipped(const GlyphLine& source, int sourceRows, GlyphLine& target, int left, int top) {
    // Only the right and bottom edges are cut, so left and top must not be negative. A top below
    // the target makes rows negative and the loop copies nothing.
    const int rows = std::min({sourceRows, source.height, target.height - top});
    const int columns = std::min(source.width, target.width - left);
    for (int row = 0; row < rows; ++row) {
        const auto from = source.pixels.begin() + static_cast<std::ptrdiff_t>(row) * source.width;
        std::copy_n(from, columns,
                    target.pixels.begin() + static_cast<std::ptrdiff_t>(top + row) * target.width + left);
    }
}

GlyphLine blankBlock(int width, int height) {
    GlyphLine block;
    block.width = width;
    block.height = height;
    block.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    block.byteSize = static_cast<int>(block.pixels.size() * sizeof(std::uint32_t));
    return block;
}

int clampedAlpha(int value) {
    return std::clamp(value, 0, fullAlpha);
}

} // namespace

SentenceDisplay::SentenceDisplay(platform::gfx::Device& device, ADVTalkArea& talkArea)
    : device(&device), talkArea(&talkArea) {
    markerTexture = std::make_unique<Texture>();
    try {
        zolt::dxt::drawAntiAliasingString(font, *markerTexture, device, u"▼", 0xFFFFFFFFu);
    } catch (const zolt::excp::IllegalArgumentException&) {
        // No installed font draws the marker: the sentences are shown without it.
        markerTexture.reset();
    }
    x = talkArea.x + 200;
    y = talkArea.y + 25;
    const zolt::dxt::FontMetrics metrics(font);
    atSignHeight = metrics.getHeight();
    // Measured in the display's own 23-pixel font, so the marker keeps its place whatever glyph
    // size a sentence uses.
    markerX = x + glyphsPerLine * metrics.stringWidth(u"＠");
    markerY = y + lineCount * atSignHeight + 10;
}

SentenceDisplay::~SentenceDisplay() {
    clear();
}

int SentenceDisplay::sizeFromWord(std::u16string_view word) {
    std::u16string lower(word);
    for (char16_t& character : lower) {
        if (character >= u'A' && character <= u'Z') {
            character = static_cast<char16_t>(character - u'A' + u'a');
        }
    }
    if (lower == u"small") {
        return 15;
    }
    return lower == u"big" ? 36 : 23;
}

void SentenceDisplay::setSentence(int glyphSize, std::u16string_view speaker, std::u16string_view sentence,
                                  bool fadeIn, bool showAtOnce) {
    // The layout comes first because it may raise: clear() must not run until the new text is
    // known to fit. The views passed in must not refer to this display's own strings, which
    // clear() empties before they are copied below.
    SentenceLayout layout = SentenceLayout::of(sentence, Font(glyphSize, faceName), showAtOnce);
    clear();
    name = speaker == nullName ? zolt::ZString() : zolt::ZString(u"【" + std::u16string(speaker) + u"】");
    sentenceSize = glyphSize;
    speakerName = zolt::ZString(std::u16string(speaker));
    text = zolt::ZString(std::u16string(sentence));
    fade = fadeIn;
    instant = showAtOnce;
    glyphs = std::move(layout.glyphs);
    lines = layout.lines;
    state = TYPING;
    counter = 0;
}

// advanceHeld is left alone, so a button still down from closing one sentence does not count as a
// press in the next.
void SentenceDisplay::clear() {
    state = IDLE;
    counter = 0;
    markerVisible = false;
    fade = false;
    instant = false;
    name.clear();
    text.clear();
    sentenceSize = 0;
    speakerName.clear();
    lines = {};
    clearGlyphs();
    textTexture.reset();
}

SentenceRecord SentenceDisplay::record() const {
    return {state, sentenceSize, speakerName, text, fade, instant, advanceHeld};
}

void SentenceDisplay::restore(const SentenceRecord& recorded) {
    // A button held across the record is not a new press.
    advanceHeld = recorded.advanceHeld;
    if (recorded.state == TYPING) {
        setSentence(recorded.size, recorded.speaker, recorded.text, recorded.fade, recorded.instant);
    } else if (recorded.state == WAITING) {
        // Setting it as instant gives all glyphs full alpha, so the next update builds the whole
        // picture and moves on to waiting.
        setSentence(recorded.size, recorded.speaker, recorded.text, recorded.fade, true);
    }
}

void SentenceDisplay::clearGlyphs() {
    glyphs.clear();
}

bool SentenceDisplay::update(int mask) {
    switch (state) {
    case TYPING:
        updateTyping(mask);
        break;
    case WAITING:
        updateWaiting(mask);
        break;
    case FADING_OUT:
        return updateFadingOut(mask);
    default:
        break;
    }
    return state == IDLE;
}

void SentenceDisplay::showAll() {
    for (Glyph& glyph : glyphs) {
        glyph.setAlpha(fullAlpha);
    }
}

// Advance counts once per press, while complete acts in every frame it is held. Either fills all
// glyphs, so typingStep() enters waiting in the same frame; advanceHeld then stops that same
// advance press from also closing the sentence.
void SentenceDisplay::updateTyping(int mask) {
    bool shown = false;
    if ((mask & advanceMask) == 0) {
        advanceHeld = false;
    } else if (!advanceHeld) {
        advanceHeld = true;
        showAll();
        shown = true;
    }
    if (!shown && (mask & completeMask) != 0) {
        showAll();
    }
    // The step must precede the texture, which is drawn from the alphas it sets. The frame that
    // enters waiting still rebuilds the texture, the last chance for glyphs filled by showAll() to
    // appear.
    typingStep();
    buildTextTexture();
}

// Glyph i starts to appear in the (i + 2)-th step; waiting starts in the step after the last glyph is
// fully shown, with the blink count at 0.
void SentenceDisplay::typingStep() {
    // An empty sentence has no last glyph and goes straight to waiting, where it still needs a
    // button to end.
    if (glyphs.empty() || glyphs.back().getAlpha() == fullAlpha) {
        state = WAITING;
        counter = 0;
        return;
    }
    const int started = std::min(counter, static_cast<int>(glyphs.size()));
    for (int i = 0; i < started; ++i) {
        Glyph& glyph = glyphs[static_cast<std::size_t>(i)];
        if (glyph.getAlpha() < fullAlpha) {
            // With fade a glyph climbs 30, 60 and so on to 240, then 255, in nine steps; as one
            // more glyph starts each step, neighbours fade in together.
            glyph.setAlpha(fade ? std::min(glyph.getAlpha() + fadeInStep, fullAlpha) : fullAlpha);
        }
    }
    ++counter;
}

void SentenceDisplay::updateWaiting(int mask) {
    if (++counter == blinkFrames) {
        counter = 0;
        markerVisible = !markerVisible;
    }
    if ((mask & advanceMask) == 0) {
        advanceHeld = false;
    } else if (!advanceHeld) {
        advanceHeld = true;
        // From here the counter is the alpha taken away, so the blink count must not carry over.
        counter = 0;
        state = FADING_OUT;
    }
    if ((mask & completeMask) != 0) {
        counter = 0;
        state = FADING_OUT;
    }
}

// The counter runs 50, 100, 150, 200, 250, 255 over six updates, the last leaving the text at
// alpha 0; the seventh clears and reports idle. The complete button jumps to 255 and clears in the
// same update.
bool SentenceDisplay::updateFadingOut(int mask) {
    if ((mask & completeMask) != 0) {
        counter = fullAlpha;
    }
    if (counter < fullAlpha) {
        counter += fadeOutStep;
        if (counter > fullAlpha) {
            counter = fullAlpha;
            return false;
        }
    }
    if (counter != fullAlpha) {
        return false;
    }
    clear();
    return true;
}

// Name glyphs are built without a face name and so take the display's font here, while sentence
// glyphs carry the face and size given by setSentence().
Font& SentenceDisplay::fontOf(Glyph& glyph) {
    return glyph.getFont().getFace().empty() ? font : glyph.getFont();
}

GlyphLine SentenceDisplay::rasterizeGlyphs(std::span<Glyph> run) {
    if (run.empty()) {
        return {};
    }
    std::vector<GlyphLine> cells;
    int width = 0;
    for (Glyph& glyph : run) {
        // Glyphs appear in reading order, so the rest of the line is still transparent too.
        if (glyph.getAlpha() == 0) {
            break;
        }
        const auto argb = static_cast<std::uint32_t>(clampedAlpha(glyph.getAlpha())) << 24 | 0x00FFFFFFu;
        cells.push_back(zolt::dxt::renderGlyphLine(fontOf(glyph), glyph.getCharacter(), argb));
        width += cells.back().width;
    }
    // The height comes from the font, not from the visible cells, so a line not yet begun keeps
    // its rows and the texture does not grow downwards while typing.
    GlyphLine strip = blankBlock(width, textHeightOf(fontOf(run.front())));
    int left = 0;
    for (const GlyphLine& cell : cells) {
        copyClipped(cell, cell.height, strip, left, 0);
        left += cell.width;
    }
    return strip;
}

void SentenceDisplay::buildTextTexture() {
    if (glyphs.empty() || glyphs.front().getAlpha() == 0) {
        return;
    }
    GlyphLine nameStrip;
    if (!name.empty()) {
        std::vector<Glyph> nameGlyphs;
        for (const char16_t& character : name) {
            nameGlyphs.emplace_back(std::u16string_view(&character, 1));
        }
        nameStrip = rasterizeGlyphs(nameGlyphs);
    }
    std::vector<GlyphLine> lineStrips;
    std::size_t start = 0;
    for (const TextLine& line : lines) {
        if (line.count == 0 || start >= glyphs.size()) {
            break;
        }
        // Lines hold only counts, so start is carried along to find each line's first glyph; the
        // cut to what is left keeps subspan() inside the vector.
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(line.count), glyphs.size() - start);
        lineStrips.push_back(rasterizeGlyphs(std::span<Glyph>(glyphs).subspan(start, count)));
        start += count;
    }

    int width = nameStrip.width;
    int linesHeight = 0;
    for (const GlyphLine& strip : lineStrips) {
        width = std::max(width, strip.width);
        linesHeight += strip.height;
    }
    const int firstLineRow = name.empty() ? firstRowWithoutName : nameStrip.height + stripGap;
    // With 23-row strips, a name and three lines need 28 + 69 + 10 = 107 rows, just what 23 + 69 +
    // 15 gives. Without a name and with atSignHeight at -1, the second bound, 25 + 69 + 10 = 104,
    // wins over 83.
    const int gaps = lineStrips.empty() ? 0 : stripGap * static_cast<int>(lineStrips.size() - 1);
    // Every strip fits even when "＠" could not be measured.
    const int height = std::max((name.empty() ? atSignHeight : nameStrip.height) + linesHeight + extraRows,
                                (lineStrips.empty() ? nameStrip.height : firstLineRow + linesHeight + gaps));
    if (width <= 0 || height <= 0) {
        textTexture.reset();
        return;
    }
    GlyphLine block = blankBlock(width, height);
    copyClipped(nameStrip, nameStrip.height, block, 0, 0);
    int top = firstLineRow;
    for (const GlyphLine& strip : lineStrips) {
        copyClipped(strip, strip.height, block, 0, top);
        top += strip.height + stripGap;
    }
    auto built = std::make_unique<Texture>();
    built->createFromPixels(block.width, block.height, *device, block.pixels.data());
    textTexture = std::move(built);
}

// The texture must not be null, as its cell size is read. The shadow lies one pixel right and down
// and is queued ahead of the picture itself.
void SentenceDisplay::queueWithShadow(zolt::dxt::DirectGraphics& graphics, Texture* texture, int atX,
                                      int atY) const {
    graphics.queueTexture(texture, atX + 1, atY + 1, 1.0f, 1.0f, texture->getCellWidth() >> 1,
                          texture->getCellHeight() >> 1, shadowColour);
    graphics.queueTexture(texture, atX, atY);
}

void SentenceDisplay::draw(zolt::dxt::DirectGraphics& graphics) {
    if (state == IDLE || talkArea->state != ADVTalkArea::SHOWN) {
        return;
    }
    if (state == FADING_OUT && textTexture) {
        textTexture->setAlpha(clampedAlpha(fullAlpha - counter));
    }
    if (textTexture) {
        queueWithShadow(graphics, textTexture.get(), x, y);
    }
    if (state == WAITING && markerVisible && markerTexture) {
        queueWithShadow(graphics, markerTexture.get(), markerX, markerY);
    }
}

} // namespace kova::adv::cmp
