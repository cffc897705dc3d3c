/*
 * Stands in for a text backend in tests: each request is logged, then answered from scripted
 * values or from metrics and glyphs computed from the font's requested height. The public calls
 * take the mutex and use private helpers that read the script without locking. Glyph widths feed
 * the text extents, so a scripted glyph changes measurement and outline alike.
 */
#include "platform/text/test/recording_text_service.h"

#include <algorithm>

namespace platform::text::test {

// Carries its number and request, from which the answers are later computed. The live counter is
// shared by pointer, so a font may be destroyed after the service that made it.
class RecordingTextService::RecordedFont final : public Font {
public:
    RecordedFont(int id, const FontRequest& request, std::shared_ptr<int> live)
        : id(id), request(request), live_(std::move(live)) {
        ++*live_;
    }
    ~RecordedFont() override { --*live_; }

    const int id;
    const FontRequest request;

private:
    std::shared_ptr<int> live_;
};

namespace {

constexpr int defaultHeight = 16;

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u3000';
}

} // namespace

// Heights of zero or less become 16. A quarter, rounded down, goes to the descent: height 24 gives
// ascent 18 and descent 6, height 17 gives 13 and 4.
TextMetrics RecordingTextService::defaultMetrics(int height) {
    TextMetrics metrics;
    metrics.height = height > 0 ? height : defaultHeight;
    metrics.ascent = metrics.height - metrics.height / 4;
    metrics.descent = metrics.height - metrics.ascent;
    metrics.aveCharWidth = metrics.height / 2;
    metrics.maxCharWidth = metrics.height;
    return metrics;
}

// At height 16 and ascent 12, a Latin letter gets a box 8 wide and 12 high, and a kanji one 16
// wide and 12 high.
GlyphOutline RecordingTextService::defaultGlyph(char32_t character, const TextMetrics& metrics) {
    GlyphOutline glyph;
    const int advance = character >= 0x1100 ? metrics.height : metrics.height / 2;
    glyph.metrics.cellIncX = advance;
    glyph.metrics.originY = metrics.ascent;
    // A space returns with its advance set but no box and no levels, so it still moves the text
    // on.
    if (isSpace(character)) {
        return glyph;
    }
    glyph.metrics.blackBoxX = static_cast<unsigned>(advance);
    glyph.metrics.blackBoxY = static_cast<unsigned>(metrics.ascent);
    glyph.levels.assign(GlyphOutline::pitchOf(glyph.metrics.blackBoxX) * glyph.metrics.blackBoxY, 0);
    for (unsigned row = 0; row < glyph.metrics.blackBoxY; ++row) {
        // Rows start a full pitch apart but are filled only to the box width; bytes beyond that
        // stay 0.
        std::fill_n(glyph.levels.begin() + row * GlyphOutline::pitchOf(glyph.metrics.blackBoxX),
                    glyph.metrics.blackBoxX, fullCoverage);
    }
    return glyph;
}

// A failed creation is logged as font 0 and uses up no number, so the next font created continues
// the sequence without a gap.
std::unique_ptr<Font> RecordingTextService::createFont(const FontRequest& request) {
    const std::lock_guard lock(mutex_);
    if (failing(TextOperation::createFont)) {
        calls_.push_back({TextOperation::createFont, 0, request, {}, 0, 0});
        return nullptr;
    }
    auto font = std::make_unique<RecordedFont>(++created_, request, live_);
    calls_.push_back({TextOperation::createFont, font->id, request, {}, 0, 0});
    return font;
}

std::optional<TextMetrics> RecordingTextService::textMetrics(const Font& font) {
    const std::lock_guard lock(mutex_);
    // Logging comes before the failure check, so calls made to fail also show up in calls().
    calls_.push_back({TextOperation::textMetrics, fontId(font), {}, {}, 0, 0});
    if (failing(TextOperation::textMetrics)) {
        return std::nullopt;
    }
    return metricsOf(font);
}

std::optional<Extent> RecordingTextService::textExtent(const Font& font, std::u16string_view text) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({TextOperation::textExtent, fontId(font), {}, std::u16string(text), 0, 0});
    if (failing(TextOperation::textExtent)) {
        return std::nullopt;
    }
    Extent extent{0, metricsOf(font).height};
    for (std::size_t at = 0; at < text.size();) {
        // Looks glyphs up directly, so a character set with failGlyph still counts towards the
        // width and only its outline query fails.
        extent.cx += glyphOf(font, nextCodePoint(text, at)).metrics.cellIncX;
    }
    return extent;
}

std::optional<GlyphOutline> RecordingTextService::glyphOutline(const Font& font, char32_t character,
                                                               unsigned format) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({TextOperation::glyphOutline, fontId(font), {}, {}, character, format});
    const bool glyphFails =
        std::find(failingGlyphs_.begin(), failingGlyphs_.end(), character) != failingGlyphs_.end();
    // A scripted failure, a failing character or a format other than GGO_GRAY4_BITMAP gives
    // nothing, and the call has been logged by then.
    if (failing(TextOperation::glyphOutline) || glyphFails || format != GGO_GRAY4_BITMAP) {
        return std::nullopt;
    }
    return glyphOf(font, character);
}

void RecordingTextService::fail(TextOperation operation, bool fail) {
    const std::lock_guard lock(mutex_);
    // Removing the operation first keeps it in the list at most once, however often it is set to
    // fail.
    std::erase(failing_, operation);
    if (fail) {
        failing_.push_back(operation);
    }
}

// The character keeps failing until clear(); no call takes back a single one.
void RecordingTextService::failGlyph(char32_t character) {
    const std::lock_guard lock(mutex_);
    failingGlyphs_.push_back(character);
}

// Applies to every font whatever height it was created with, and also sets the size of glyphs that
// are not scripted.
void RecordingTextService::setMetrics(const TextMetrics& metrics) {
    const std::lock_guard lock(mutex_);
    metrics_ = metrics;
}

void RecordingTextService::setGlyph(char32_t character, const GlyphOutline& glyph) {
    const std::lock_guard lock(mutex_);
    glyphs_[character] = glyph;
}

std::vector<TextCall> RecordingTextService::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

// Works on the copy that calls() returns and must not lock here itself, because calls() takes the
// same non-recursive mutex.
std::vector<TextCall> RecordingTextService::callsOf(TextOperation operation) const {
    std::vector<TextCall> matching;
    for (const TextCall& call : calls()) {
        if (call.operation == operation) {
            matching.push_back(call);
        }
    }
    return matching;
}

int RecordingTextService::liveFonts() const {
    const std::lock_guard lock(mutex_);
    return *live_;
}

// Drops the log and the script but keeps the font numbering and the live count, since fonts made
// earlier may still exist.
void RecordingTextService::clear() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
    failing_.clear();
    failingGlyphs_.clear();
    metrics_.reset();
    glyphs_.clear();
}

// The cast is unchecked, here and in metricsOf, so the font must come from a RecordingTextService.
int RecordingTextService::fontId(const Font& font) const {
    return static_cast<const RecordedFont&>(font).id;
}

TextMetrics RecordingTextService::metricsOf(const Font& font) const {
    return metrics_ ? *metrics_ : defaultMetrics(static_cast<const RecordedFont&>(font).request.height);
}

// A scripted glyph wins for every font; otherwise the box is built from the metrics in force,
// scripted ones included.
GlyphOutline RecordingTextService::glyphOf(const Font& font, char32_t character) const {
    const auto scripted = glyphs_.find(character);
    return scripted != glyphs_.end() ? scripted->second : defaultGlyph(character, metricsOf(font));
}

// Takes no lock, so the caller must already hold the mutex.
bool RecordingTextService::failing(TextOperation operation) const {
    return std::find(failing_.begin(), failing_.end(), operation) != failing_.end();
}

} // namespace platform::text::test
