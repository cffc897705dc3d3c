// zolt::dxt::cmp::TextureComponent: a positioned screen component drawn from one texture, which it
// loads from an image file, renders from a text, or borrows.
#pragma once

#include "graphics/draw/texture.h"
#include "graphics/window/base_component.h"

#include <memory>
#include <string_view>

namespace zolt::dxt {
class DirectGraphics;
}

namespace zolt::dxt::cmp {

class TextureComponent : public awt::BaseComponent {
public:
    TextureComponent() = default;
    ~TextureComponent() override;

    // The texture's alpha; -1 without a texture.
    virtual int getAlpha() const;
    // Clamped to 0..255; nothing without a texture.
    virtual void setAlpha(int alpha);
    // Replaces the texture with the image at the path, without colour key, and takes its size. A
    // missing file raises FileNotFoundException and leaves the component with a new, empty texture.
    virtual void loadImage(platform::gfx::Device& device, const char16_t* path);
    // Replaces the texture with the text rendered in the component's font and background colour.
    virtual void setText(platform::gfx::Device& device, std::u16string_view text);
    // Queues the texture's current cell at (x, y); nothing without a texture.
    virtual void draw(DirectGraphics* graphics);
    // Draws it at once, inside the caller's sprite pass.
    virtual void drawNow(DirectGraphics* graphics);

    // Uses a texture that stays the caller's; width and height become its cell size.
    void setTexture(material::Texture* borrowed);
    material::Texture* getTexture() const { return texture; }

protected:
    // A new owned texture in place of the current one.
    material::Texture& replaceTexture();
    static void clampAlpha(material::Texture* target, int alpha);
    // Queues or draws the given texture at the component's position; nothing for null.
    void queueShown(DirectGraphics* graphics, material::Texture* shown) const;
    void drawShown(DirectGraphics* graphics, material::Texture* shown) const;
    void takeCellSize(const material::Texture& source);

private:
    std::unique_ptr<material::Texture> ownedTexture;
    material::Texture* texture = nullptr;
};

} // namespace zolt::dxt::cmp
