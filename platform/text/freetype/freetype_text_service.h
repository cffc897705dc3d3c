// The real text backend: fonts chosen by fontconfig and rasterised by FreeType into coverage levels.
#pragma once

#include "platform/text/freetype/font_matcher.h"
#include "platform/text/text_service.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

struct FT_LibraryRec_;
struct FT_FaceRec_;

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
    // What fontconfig chose for a request, asked once: the framework makes a new font for every line
    // of text it renders.
    std::optional<MatchedFont> cachedMatch(const FontRequest& request);
    // The opened face of a file at a cell height, shared by every font of it, which saves opening the
    // file and running its hinting set-up again; null when the file cannot be used.
    std::shared_ptr<FT_FaceRec_> cachedFace(const MatchedFont& matched, int height);

    using MatchKey = std::tuple<std::u16string, std::uint8_t, int, bool, std::uint8_t>;
    using FaceKey = std::tuple<std::string, int, int>;
    std::map<MatchKey, std::optional<MatchedFont>> matches_;
    std::map<FaceKey, std::shared_ptr<FT_FaceRec_>> faces_;
    // FreeType objects of one library are not safe for concurrent use.
    std::mutex mutex_;
    std::shared_ptr<::FT_LibraryRec_> library_;
};

} // namespace platform::text::freetype
