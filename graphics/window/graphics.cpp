/*
 * Paints rectangles on a canvas made for one surface, shifting positions by the current origin. A
 * colour change rebuilds the pen and brush, and the drawing calls use what that rebuild left. A
 * missing canvas, pen or brush turns the call that needs it into a no-op, while failures collect
 * in lastStatus, which a later success does not clear.
 */
#include "graphics/window/graphics.h"

namespace zolt::awt {

using namespace platform::paint;

namespace {

constexpr float penWidth = 1.0f;

} // namespace

Graphics::Graphics(Surface& surface) {
    note(paintService().createCanvas(surface, canvas));
    resetPenAndBrush();
}

void Graphics::note(Status status) {
    if (status != Ok) {
        lastStatus = status;
    }
}

void Graphics::setColor(int r, int g, int b, int a) {
    // Keeps the low eight bits, so values wrap instead of clamping: 256 becomes 0 and -1 becomes
    // 255.
    const auto byte = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFu; };
    color = byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
    resetPenAndBrush();
}

void Graphics::resetPenAndBrush() {
    pen.reset();
    brush.reset();
    note(paintService().createPen(color, penWidth, pen));
    note(paintService().createSolidBrush(color, brush));
}

void Graphics::resetPenAndBrushToWhite() {
    color = opaqueWhite;
    resetPenAndBrush();
}

void Graphics::setClip(const ZRegion& region) {
    if (!canvas) {
        return;
    }
    const Region* handle = region.getHandle();
    // A region that could not be made leaves the canvas's clip untouched and is noted as
    // InvalidParameter.
    note(handle ? canvas->setClip(*handle, CombineModeReplace) : InvalidParameter);
}

void Graphics::resetQuality() {
    if (canvas) {
        note(canvas->setSmoothingMode(SmoothingModeDefault));
        note(canvas->setTextRenderingHint(TextRenderingHintSystemDefault));
    }
}

void Graphics::setOrigin(int x, int y) {
    originX = x;
    originY = y;
}

void Graphics::fillRect(int x, int y, int width, int height) {
    if (canvas && brush) {
        note(canvas->fillRectangle(*brush, originX + x, originY + y, width, height));
    }
}

void Graphics::drawRect(int x, int y, int width, int height) {
    if (canvas && pen) {
        note(canvas->drawRectangle(*pen, originX + x, originY + y, width, height));
    }
}

} // namespace zolt::awt
