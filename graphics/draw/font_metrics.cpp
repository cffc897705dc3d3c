#include "graphics/draw/font_metrics.h"

namespace zolt::dxt {

FontMetrics::FontMetrics(Font& font) : selected_(font.createHandle()) {}

int FontMetrics::stringWidth(std::u16string_view text) const {
    if (!selected_) {
        return -1;
    }
    const auto extent = platform::text::textService().textExtent(*selected_, text);
    return extent ? extent->cx : -1;
}

int FontMetrics::getHeight() const {
    if (!selected_) {
        return -1;
    }
    const auto extent = platform::text::textService().textExtent(*selected_, u"＠");
    return extent ? extent->cy : -1;
}

} // namespace zolt::dxt
