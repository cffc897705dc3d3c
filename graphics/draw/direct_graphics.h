// DirectGraphics: the 2D draw context every scene draws with. Sprites are drawn at once inside a
// sprite pass or queued and replayed in a pass of their own; quads are drawn or queued with one of
// four blend modes; full-screen surfaces are copied to the back buffer; text is rendered into textures.
#pragma once

#include "graphics/draw/font.h"
#include "graphics/draw/glyph_text.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zolt::dxt {

namespace material {
class Texture;
struct SurfaceImage;
} // namespace material

// The blend modes of quad draws; any other value draws opaque.
inline constexpr int BLEND_ALPHA_SMOOTH = 0xAAAAAB;
inline constexpr int BLEND_ALPHA_SHARP = 0xAAAAAC;
inline constexpr int BLEND_ADD = 0xAAAAAD;
inline constexpr int BLEND_REVERSE_SUBTRACT = 0xAAAAAE;

// One queued sprite; everything but the texture's cell is captured when it is queued.
struct SpriteDraw {
    material::Texture* texture = nullptr;
    bool flipH = false;
    bool flipV = false;
    std::int32_t alpha = 255;
    std::int32_t x = 0;
    std::int32_t y = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::int32_t angle = 0;
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    bool centerOrigin = false;
};

// One queued quad.
struct QuadDraw {
    material::Texture* texture = nullptr;
    bool flipH = false;
    bool flipV = false;
    std::int32_t alpha = 255;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float sine = 0.0f;
    float cosine = 1.0f;
    std::int32_t mode = BLEND_ADD;
    bool centerOrigin = false;
};

class DirectGraphics {
public:
    // The device is not owned; it must outlive the context (the renderer rebuilds the context after
    // every reset).
    explicit DirectGraphics(platform::gfx::Device* device);
    DirectGraphics(const DirectGraphics&) = delete;
    DirectGraphics& operator=(const DirectGraphics&) = delete;
    ~DirectGraphics();

    // Reads the back buffer's size.
    void setOwnerSize();
    // Takes the font's size, style and face, makes the given font's platform font (the font keeps it)
    // and the device's font from it.
    void setFont(Font& newFont);

    // Sprite pass.
    void startSprite();
    void endSprite();
    // Draws the queued sprites in a pass of their own, each with its texture's cell at flush time.
    void flushSprites();

    // Immediate sprite draws; a pass must be open. Centres default to the cell's middle, colours to
    // 0xFFFFFFFF, scales to 1, angles (whole degrees) to 0.
    void drawTexture(material::Texture* texture, int angle, int x, int y, float scaleX, float scaleY, int cx,
                     int cy, std::uint32_t colour);
    void drawTexture(material::Texture* texture, int x, int y, float scaleX, float scaleY);
    void drawTexture(material::Texture* texture, int angle, int x, int y, float scale);
    void drawTexture(material::Texture* texture, float scaleX, float scaleY);
    void drawTexture(material::Texture* texture, int x, int y, float scale);
    void drawTexture(material::Texture* texture, int x, int y);

    void queueTexture(material::Texture* texture, int x, int y, float scaleX, float scaleY, int cx, int cy,
                      std::uint32_t colour);
    void queueTexture(material::Texture* texture, int x, int y, float scaleX, float scaleY);
    void queueTexture(material::Texture* texture, int x, int y, float scale);
    void queueTexture(material::Texture* texture, int x, int y);

    void setBlendMode(int mode);

    // Quads: a texture whose alpha is 0 is neither drawn nor queued.
    void drawQuad(material::Texture* texture, int mode, int x, int y, float scaleX, float scaleY, int angle);
    void drawQuad(material::Texture* texture, int mode, int x, int y, float scale, int angle);
    void queueQuad(material::Texture* texture, int angle, int x, int y, float scaleX, float scaleY, int mode);
    void queueQuad(material::Texture* texture, int angle, int x, int y, float scale, int mode);
    void queueQuad(material::Texture* texture, int x, int y, float scale);
    void queueQuad(material::Texture* texture, int x, int y);
    void flushQuads();

    // Surface copies to the back buffer's top-left corner, without blending.
    void drawSurface(const material::SurfaceImage* image);
    void drawSurfaceBand(const material::SurfaceImage* image, int top, int width, int height);

    // Renders the text (lines split at "\n") into the texture; false, texture untouched, for a colour
    // of alpha 0.
    bool drawAntiAliasingString(Font& textFont, material::Texture* texture, platform::gfx::Device* target,
                                std::u16string_view text, std::uint32_t colour);
    GlyphLine renderGlyphLine(Font& textFont, material::Texture* texture, std::u16string_view line,
                              std::uint32_t colour);

    // Ends a frame: what was queued and never flushed is dropped, so that no queued draw outlives
    // the textures of its frame; an open pass is closed.
    void endFrame();

    bool isSpriteBegun() const { return spriteBegun; }
    int getOwnerWidth() const { return ownerWidth; }
    int getOwnerHeight() const { return ownerHeight; }
    std::size_t queuedSprites() const { return spriteQueue.size(); }
    std::size_t queuedQuads() const { return quadQueue.size(); }
    const Font& getFont() const { return font; }
    platform::gfx::Device* getDevice() const { return device; }

    // When set, positions name the point given as centre (by default the cell's middle), and
    // rotation turns about it.
    bool centerOrigin = false;

private:
    void openSpritePass();
    void drawQueuedSprite(const SpriteDraw& draw);
    void drawPreparedQuad(material::Texture& texture, float x, float y, float scaleX, float scaleY,
                          float sine, float cosine);
    void queueQuadAt(material::Texture* texture, int angle, int x, int y, float scaleX, float scaleY,
                     int mode);
    void copyToBackBuffer(const material::SurfaceImage* image, const platform::gfx::Rect& rect);

    bool spriteBegun = false;
    std::int32_t ownerWidth = 0;
    std::int32_t ownerHeight = 0;
    Font font{23, u"default"};
    platform::gfx::Device* device;
    // Made by setFont from the font it was given; nothing draws with it.
    std::unique_ptr<platform::text::Font> deviceFont;
    std::unique_ptr<platform::gfx::Sprite> sprite;
    platform::gfx::Surface* backBuffer = nullptr;
    std::vector<SpriteDraw> spriteQueue;
    std::vector<QuadDraw> quadQueue;
};

} // namespace zolt::dxt
