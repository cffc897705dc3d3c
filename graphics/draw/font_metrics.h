// FontMetrics: measures text in a font, as it would be drawn on the screen.
#pragma once

#include "graphics/draw/font.h"

#include <string_view>

namespace zolt::dxt {

class FontMetrics {
public:
    // Creates the given font's platform font (the font keeps it) and measures with it, so the font
    // must outlive the metrics.
    explicit FontMetrics(Font& font);
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The width in pixels of the whole text, −1 when it cannot be measured.
    int stringWidth(std::u16string_view text) const;
    // The height in pixels of the full-width at sign "＠", −1 when it cannot be measured.
    int getHeight() const;

private:
    platform::text::Font* selected_;
};

} // namespace zolt::dxt
