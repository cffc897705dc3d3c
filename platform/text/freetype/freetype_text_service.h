// The real text backend: fonts chosen by fontconfig and rasterised by FreeType into coverage levels.
#pragma once

#include "platform/text/text_service.h"

#include <mutex>

struct FT_LibraryRec_;

namespace platform::text::freetype {

class FreeTypeTextService final : public TextService {
public:
    FreeTypeTextService();
    ~FreeTypeTextService() override;
    FreeTypeTextService(const FreeTypeTextService&) = delete;
    FreeTypeTextService& operator=(const FreeTypeTextService&) = delete;

    std::unique_ptr<Font> createFont(const FontRequest& request) override;
    std::optional<TextMetrics> textMetrics(const Font& font) override;
    std::optional<Extent> textExtent(const Font& font, std::u16string_view text) override;
    std::optional<GlyphOutline> glyphOutline(const Font& font, char32_t character, unsigned format) override;

private:
    // FreeType objects of one library are not safe for concurrent use.
    std::mutex mutex_;
    ::FT_LibraryRec_* library_ = nullptr;
};

} // namespace platform::text::freetype
