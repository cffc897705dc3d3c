/*
 * Carries out sprite, quad and surface drawing on one device. Queue calls record a texture pointer
 * with its flips, alpha and the current centerOrigin; a flush writes these back into the texture
 * and the context, then goes through the same code as an immediate draw. After a flush,
 * centerOrigin and the textures therefore hold the values of the last replayed draw. Sprite draws
 * need an open pass, whereas quads need none and set their own blend mode. Queued textures are not
 * owned and must live until the flush or endFrame.
 */
#include "graphics/draw/direct_graphics.h"

#include "foundation/exceptions.h"
#include "foundation/trigonometrical_function_list.h"
#include "foundation/zmessage_box.h"
#include "graphics/draw/blend_states.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"

#include <algorithm>
#include <utility>

namespace zolt::dxt {

using namespace platform::gfx;
using material::Texture;
using util::TrigonometricalFunctionList;

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr float RADIANS_PER_DEGREE = 0.017453292f;
constexpr std::uint32_t QUAD_STRIDE = sizeof(QuadVertex);

// The default centre; a null texture is left for the full draw to refuse, after its pass check.
int halfCellWidth(const Texture* texture) {
    // Halves round down: a cell 33 wide gives 16.
    return texture ? texture->getCellWidth() >> 1 : 0;
}

int halfCellHeight(const Texture* texture) {
    return texture ? texture->getCellHeight() >> 1 : 0;
}

Texture& checked(Texture* texture) {
    if (!texture) {
        throw excp::NullPointerException();
    }
    return *texture;
}

// Writes a queued draw's flips and alpha into its texture, as the draw then reads them.
void applyQueuedLook(Texture& texture, bool flipH, bool flipV, int alpha) {
    // Alpha ends up in one byte of the colour, so 300 becomes 255 and -5 becomes 0.
    texture.setAlpha(std::clamp(alpha, 0, 255));
    // The second argument picks the axis: false for horizontal, true for vertical.
    texture.setFlip(flipH, false);
    texture.setFlip(flipV, true);
}

// Closes the sprite pass on every way out of a flush, an exception's included.
class SpritePassCloser {
public:
    explicit SpritePassCloser(DirectGraphics& graphics) : graphics_(graphics) {}
    ~SpritePassCloser() { graphics_.endSprite(); }
    SpritePassCloser(const SpritePassCloser&) = delete;
    SpritePassCloser& operator=(const SpritePassCloser&) = delete;

private:
    DirectGraphics& graphics_;
};

} // namespace

DirectGraphics::DirectGraphics(Device* device) : device(device) {
    // A failure is reported but construction goes on; with backBuffer null, surface copies do
    // nothing.
    if (!device || failed(device->getBackBuffer(0, backBuffer))) {
        backBuffer = nullptr;
        util::ZMessageBox::error(u"DirectGraphics.DirectGraphics()", u"バックバッファ取得失敗。");
    }
    // Must come before any quad is drawn or queued, as those take their sines and cosines from
    // this list.
    TrigonometricalFunctionList::initialize();
    setOwnerSize();
    setFont(font);
}

DirectGraphics::~DirectGraphics() {
    if (sprite) {
        sprite->onLostDevice();
    }
}

void DirectGraphics::setOwnerSize() {
    Surface* current = nullptr;
    SurfaceDesc desc;
    // On failure the previous size stays, which is 0 by 0 during construction.
    if (!device || failed(device->getBackBuffer(0, current)) || !current || failed(current->getDesc(desc))) {
        util::ZMessageBox::error(u"バックバッファの取得失敗…(DirectGraphics::setOwnerSize)");
        return;
    }
    ownerWidth = static_cast<std::int32_t>(desc.width);
    ownerHeight = static_cast<std::int32_t>(desc.height);
}

void DirectGraphics::setFont(Font& newFont) {
    deviceFont.reset();
    // The constructor passes the member itself, which needs no copy.
    if (&newFont != &font) {
        font = newFont;
    }
    // The old device font is already gone here, so if no handle can be made the context is left
    // without one.
    if (newFont.createHandle()) {
        deviceFont = platform::text::textService().createFont(newFont.toRequest());
    }
}

void DirectGraphics::startSprite() {
    endSprite();
    openSpritePass();
}

void DirectGraphics::openSpritePass() {
    // When creation fails spriteBegun stays false, because both callers have just ended the
    // previous pass. Later immediate draws then throw SpriteNotBeginException.
    if (!device || failed(device->createSprite(sprite)) || !sprite) {
        sprite.reset();
        util::ZMessageBox::error(u"DirectGraphics::startSprite()", u"スプライト作成失敗。");
        return;
    }
    sprite->onLostDevice();
    sprite->begin();
    spriteBegun = true;
}

// Without an open pass this only clears the flag, so startSprite, the flush and endFrame can call
// it unconditionally.
void DirectGraphics::endSprite() {
    if (sprite) {
        sprite->onLostDevice();
        sprite->end();
        sprite->onLostDevice();
        sprite.reset();
    }
    spriteBegun = false;
}

void DirectGraphics::drawTexture(Texture* texture, int angle, int x, int y, float scaleX, float scaleY,
                                 int cx, int cy, std::uint32_t colour) {
    // The pass is checked before the texture, so a null texture outside a pass raises
    // SpriteNotBeginException.
    if (!spriteBegun) {
        throw material::SpriteNotBeginException();
    }
    Texture& drawn = checked(texture);
    if (!sprite) {
        return;
    }
    const Rect source = drawn.getSourceRect();
    Vector2 scaling{scaleX, scaleY};
    Vector2 centre{};
    Vector2 translation{static_cast<float>(x), static_cast<float>(y)};
    // A negative scale draws leftwards from the translation, so the start moves to the cell's far
    // edge. At scale 1, x = 100 and a cell width of 32, the sprite starts at 132 and runs back to
    // 100.
    if (drawn.isFlipH()) {
        translation.x = static_cast<float>(x + drawn.getCellWidth());
        scaling.x = -scaleX;
    }
    if (drawn.isFlipV()) {
        translation.y = static_cast<float>(y + drawn.getCellHeight());
        scaling.y = -scaleY;
    }
    // Both translations are computed anew from x and y, dropping the flip shifts above; the sign
    // of the scale in the centre makes up for them. With x = 100, cx = 16 and scale 2 the centre
    // is 32 and the translation 68. Flipped, they are -32 and 132. Either way the centre lands on
    // 100.
    if (centerOrigin) {
        centre = {scaling.x * static_cast<float>(cx), scaling.y * static_cast<float>(cy)};
        translation = {static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y};
    }
    // A texture alpha below 255 replaces the colour's own alpha: 128 turns white into 0x80FFFFFF.
    // At 255 the caller's alpha stands.
    if (drawn.getAlpha() < 255) {
        colour = (colour & 0x00FFFFFFu) | static_cast<std::uint32_t>(drawn.getAlpha()) << 24;
    }
    // Reverses the turning direction: 90 becomes 270 degrees. The remainder keeps the sign of a
    // negative angle, so -90 becomes 450, the same turn as 90.
    const float rotation = static_cast<float>(360 - angle % 360) * RADIANS_PER_DEGREE;
    sprite->draw(drawn.getTexture(), &source, &scaling, &centre, rotation, &translation, colour);
}

void DirectGraphics::drawTexture(Texture* texture, int x, int y, float scaleX, float scaleY) {
    drawTexture(texture, 0, x, y, scaleX, scaleY, halfCellWidth(texture), halfCellHeight(texture), WHITE);
}

void DirectGraphics::drawTexture(Texture* texture, int angle, int x, int y, float scale) {
    drawTexture(texture, angle, x, y, scale, scale, halfCellWidth(texture), halfCellHeight(texture), WHITE);
}

void DirectGraphics::drawTexture(Texture* texture, float scaleX, float scaleY) {
    drawTexture(texture, 0, 0, scaleX, scaleY);
}

void DirectGraphics::drawTexture(Texture* texture, int x, int y, float scale) {
    drawTexture(texture, x, y, scale, scale);
}

// Two ints select this overload and mean a position; two floats select the one that scales at (0,
// 0).
void DirectGraphics::drawTexture(Texture* texture, int x, int y) {
    drawTexture(texture, x, y, 1.0f, 1.0f);
}

void DirectGraphics::queueTexture(Texture* texture, int x, int y, float scaleX, float scaleY, int cx, int cy,
                                  std::uint32_t colour) {
    // A null texture is refused here, at the faulty call, not later in the flush.
    const Texture& queued = checked(texture);
    // The values are matched to SpriteDraw by position, so a change in its field order must be
    // made here too. The angle is fixed at 0.
    spriteQueue.push_back({texture, queued.isFlipH(), queued.isFlipV(), queued.getAlpha(), x, y, scaleX,
                           scaleY, 0, cx, cy, colour, centerOrigin});
}

void DirectGraphics::queueTexture(Texture* texture, int x, int y, float scaleX, float scaleY) {
    // The default centre is worked out now and stays fixed until the flush.
    queueTexture(texture, x, y, scaleX, scaleY, halfCellWidth(texture), halfCellHeight(texture), WHITE);
}

void DirectGraphics::queueTexture(Texture* texture, int x, int y, float scale) {
    queueTexture(texture, x, y, scale, scale);
}

void DirectGraphics::queueTexture(Texture* texture, int x, int y) {
    queueTexture(texture, x, y, 1.0f, 1.0f);
}

void DirectGraphics::flushSprites() {
    // A pass the caller had open is ended and not reopened, so immediate draws after a flush need
    // startSprite again.
    endSprite();
    openSpritePass();
    const SpritePassCloser closer(*this);
    // An empty queue makes a failed pass harmless. When this throws, the queue has not been taken
    // yet and keeps its sprites.
    if (!spriteBegun && !spriteQueue.empty()) {
        throw material::SpriteNotBeginException();
    }
    // Taken off the queue before drawing, so that a draw that throws leaves nothing to draw twice.
    const std::vector<SpriteDraw> queued = std::exchange(spriteQueue, {});
    for (const SpriteDraw& draw : queued) {
        drawQueuedSprite(draw);
    }
}

void DirectGraphics::drawQueuedSprite(const SpriteDraw& draw) {
    // drawTexture reads centerOrigin from the context, so the captured value has to be in place
    // first.
    centerOrigin = draw.centerOrigin;
    applyQueuedLook(checked(draw.texture), draw.flipH, draw.flipV, draw.alpha);
    drawTexture(draw.texture, draw.angle, draw.x, draw.y, draw.scaleX, draw.scaleY, draw.centreX,
                draw.centreY, draw.colour);
}

void DirectGraphics::setBlendMode(int mode) {
    if (device) {
        applyBlendStates(*device, mode);
    }
}

void DirectGraphics::drawQuad(Texture* texture, int mode, int x, int y, float scaleX, float scaleY,
                              int angle) {
    Texture& drawn = checked(texture);
    // Leaves before the blend mode is set, so an invisible quad changes no device state.
    if (drawn.getAlpha() == 0) {
        return;
    }
    setBlendMode(mode);
    drawPreparedQuad(drawn, static_cast<float>(x), static_cast<float>(y), scaleX, scaleY,
                     TrigonometricalFunctionList::getSin(angle), TrigonometricalFunctionList::getCos(angle));
}

void DirectGraphics::drawQuad(Texture* texture, int mode, int x, int y, float scale, int angle) {
    drawQuad(texture, mode, x, y, scale, scale, angle);
}

void DirectGraphics::drawPreparedQuad(Texture& texture, float x, float y, float scaleX, float scaleY,
                                      float sine, float cosine) {
    if (!device) {
        return;
    }
    // Reads centerOrigin from the context, as sprite draws do, and must run before the buffer it
    // prepares is drawn.
    texture.prepareQuad(*device, x, y, scaleX, scaleY, sine, cosine, centerOrigin);
    device->setTexture(0, texture.getTexture());
    device->setStreamSource(0, texture.getVertexBuffer(), QUAD_STRIDE);
    // The vertex format has to describe QuadVertex, whose size is the stride above.
    device->setVertexShader(QUAD_FVF);
    // Two triangles in a strip share an edge, so the quad takes four vertices.
    device->drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

void DirectGraphics::queueQuadAt(Texture* texture, int angle, int x, int y, float scaleX, float scaleY,
                                 int mode) {
    const Texture& queued = checked(texture);
    // Visibility is decided at queue time; changing the texture's alpha afterwards neither adds
    // nor removes the quad.
    if (queued.getAlpha() == 0) {
        return;
    }
    quadQueue.push_back({texture, queued.isFlipH(), queued.isFlipV(), queued.getAlpha(),
                         static_cast<float>(x), static_cast<float>(y), scaleX, scaleY,
                         TrigonometricalFunctionList::getSin(angle),
                         TrigonometricalFunctionList::getCos(angle), mode, centerOrigin});
}

void DirectGraphics::queueQuad(Texture* texture, int angle, int x, int y, float scaleX, float scaleY,
                               int mode) {
    queueQuadAt(texture, angle, x, y, scaleX, scaleY, mode);
}

void DirectGraphics::queueQuad(Texture* texture, int angle, int x, int y, float scale, int mode) {
    queueQuadAt(texture, angle, x, y, scale, scale, mode);
}

void DirectGraphics::queueQuad(Texture* texture, int x, int y, float scale) {
    queueQuadAt(texture, 0, x, y, scale, scale, BLEND_ADD);
}

void DirectGraphics::queueQuad(Texture* texture, int x, int y) {
    queueQuadAt(texture, 0, x, y, 1.0f, 1.0f, BLEND_ADD);
}

void DirectGraphics::flushQuads() {
    const std::vector<QuadDraw> queued = std::exchange(quadQueue, {});
    for (const QuadDraw& draw : queued) {
        // Set for each quad, so modes can be mixed in the queue while the drawing order stays that
        // of queueing.
        setBlendMode(draw.mode);
        centerOrigin = draw.centerOrigin;
        Texture& texture = checked(draw.texture);
        applyQueuedLook(texture, draw.flipH, draw.flipV, draw.alpha);
        drawPreparedQuad(texture, draw.x, draw.y, draw.scaleX, draw.scaleY, draw.sine, draw.cosine);
    }
}

void DirectGraphics::copyToBackBuffer(const material::SurfaceImage* image, const Rect& rect) {
    if (!image || !image->surface || !device || !backBuffer) {
        return;
    }
    device->copyRects(*image->surface, rect, *backBuffer, Point{0, 0});
}

void DirectGraphics::drawSurface(const material::SurfaceImage* image) {
    if (image) {
        copyToBackBuffer(image, Rect{0, 0, image->width, image->height});
    }
}

void DirectGraphics::drawSurfaceBand(const material::SurfaceImage* image, int top, int width, int height) {
    // The band always lands at the top of the back buffer: top 480 and height 480 copy rows 480 to
    // 959 onto rows 0 to 479.
    copyToBackBuffer(image, Rect{0, top, width, top + height});
}

bool DirectGraphics::drawAntiAliasingString(Font& textFont, Texture* texture, Device* target,
                                            std::u16string_view text, std::uint32_t colour) {
    if (!target) {
        throw excp::NullPointerException();
    }
    // The dxt qualifier is needed: the bare name would find this member function instead of the
    // free one.
    return dxt::drawAntiAliasingString(textFont, checked(texture), *target, text, colour);
}

GlyphLine DirectGraphics::renderGlyphLine(Font& textFont, Texture* texture, std::u16string_view line,
                                          std::uint32_t colour) {
    return dxt::renderGlyphLine(textFont, checked(texture), line, colour);
}

void DirectGraphics::endFrame() {
    endSprite();
    // Clearing keeps the vector's storage for the next frame, whereas a flush moves it out.
    spriteQueue.clear();
    quadQueue.clear();
}

} // namespace zolt::dxt
