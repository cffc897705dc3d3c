// Test backend for text: records every call, answers with scripted or simple made-up glyphs and
// metrics, and fails a named operation on request.
#pragma once

#include "platform/text/text_service.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::text::test {

enum class TextOperation { createFont, textMetrics, textExtent, glyphOutline };

struct TextCall {
    TextOperation operation;
    // The font the call was made with, numbered from 1 in order of creation (0 for a failed creation).
    int font = 0;
    FontRequest request;    // createFont
    std::u16string text;    // textExtent
    char32_t character = 0; // glyphOutline
    unsigned format = 0;    // glyphOutline
};

// Without a script, a font's metrics are: height = the requested cell height (16 when none), ascent
// = height - height / 4. A character's glyph is a full-coverage box as high as the ascent, standing
// on the baseline, one cell wide: full width (the height) from U+1100 up, half width below; the
// spaces " " and "　" have an empty box.
class RecordingTextService final : public TextService {
public:
    std::unique_ptr<Font> createFont(const FontRequest& request) override;
    std::optional<TextMetrics> textMetrics(const Font& font) override;
    std::optional<Extent> textExtent(const Font& font, std::u16string_view text) override;
    std::optional<GlyphOutline> glyphOutline(const Font& font, char32_t character, unsigned format) override;

    // Every call of the operation fails until fail(operation, false).
    void fail(TextOperation operation, bool failing = true);
    // Only this character's outline queries fail.
    void failGlyph(char32_t character);
    void setMetrics(const TextMetrics& metrics);
    void setGlyph(char32_t character, const GlyphOutline& glyph);

    std::vector<TextCall> calls() const;
    std::vector<TextCall> callsOf(TextOperation operation) const;
    // Fonts created and not yet destroyed.
    int liveFonts() const;
    void clear();

    static TextMetrics defaultMetrics(int height);
    static GlyphOutline defaultGlyph(char32_t character, const TextMetrics& metrics);

private:
    class RecordedFont;
    int fontId(const Font& font) const;
    TextMetrics metricsOf(const Font& font) const;
    GlyphOutline glyphOf(const Font& font, char32_t character) const;
    bool failing(TextOperation operation) const;

    mutable std::mutex mutex_;
    std::vector<TextCall> calls_;
    std::vector<TextOperation> failing_;
    std::vector<char32_t> failingGlyphs_;
    std::optional<TextMetrics> metrics_;
    std::map<char32_t, GlyphOutline> glyphs_;
    int created_ = 0;
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

} // namespace platform::text::test
