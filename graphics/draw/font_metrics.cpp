/*
 * Measures text through a private copy of the font; since copying never brings the platform font
 * along, the constructor makes one for the copy, and both measurements give -1 when that handle or
 * the extent is missing.
 */
#include "graphics/draw/font_metrics.h"

namespace zolt::dxt {

FontMetrics::FontMetrics(Font& font) : font_(font) {
    font.createHandle();
    font_.createHandle();
}

int FontMetrics::stringWidth(std::u16string_view text) const {
    const auto extent = extentOf(text);
    return extent ? extent->cx : -1;
}

int FontMetrics::getHeight() const {
    const auto extent = extentOf(u"＠");
    return extent ? extent->cy : -1;
}

std::optional<platform::text::Extent> FontMetrics::extentOf(std::u16string_view text) const {
    const platform::text::Font* handle = font_.getHandle();
    if (!handle) {
        return std::nullopt;
    }
    return platform::text::textService().textExtent(*handle, text);
}

} // namespace zolt::dxt
