// FontMetrics: measures text in a copy of a font, as it would be drawn on the screen.
#pragma once

#include "graphics/draw/font.h"

#include <optional>
#include <string_view>

namespace zolt::dxt {

class FontMetrics {
public:
    // Copies the font's size, style and face and measures in the copy's own platform font, so the
    // metrics do not depend on the given font afterwards; the given font makes (and keeps) its platform
    // font as well.
    explicit FontMetrics(Font& font);
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The width in pixels of the whole text, −1 when it cannot be measured.
    int stringWidth(std::u16string_view text) const;
    // The height in pixels of the full-width at sign "＠", −1 when it cannot be measured.
    int getHeight() const;

private:
    std::optional<platform::text::Extent> extentOf(std::u16string_view text) const;

    Font font_;
};

} // namespace zolt::dxt
