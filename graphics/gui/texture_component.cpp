/*
 * Keeps one current texture for a component and puts it on screen at the component's position.
 * Reading alpha and drawing go through the raw pointer, which refers either to the texture the
 * component owns or to one lent by the caller. Loading an image and rendering a text both install
 * a fresh owned texture first, then fill it and copy its size into width and height.
 */
#include "graphics/gui/texture_component.h"

#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/glyph_text.h"

#include <algorithm>

namespace zolt::dxt::cmp {

TextureComponent::~TextureComponent() = default;

int TextureComponent::getAlpha() const {
    return texture ? texture->getAlpha() : -1;
}

void TextureComponent::setAlpha(int alpha) {
    clampAlpha(texture, alpha);
}

void TextureComponent::loadImage(platform::gfx::Device& device, const char16_t* path) {
    material::Texture& loaded = replaceTexture();
    loaded.load(path, device);
    takeCellSize(loaded);
}

void TextureComponent::setText(platform::gfx::Device& device, std::u16string_view text) {
    material::Texture& rendered = replaceTexture();
    Font textFont = getFont();
    drawAntiAliasingString(textFont, rendered, device, text, getBackground().toARGB());
    // Takes the size of the whole image, whereas loadImage() and setTexture() take that of one
    // cell.
    width = rendered.getImageWidth();
    height = rendered.getImageHeight();
}

void TextureComponent::draw(DirectGraphics* graphics) {
    queueShown(graphics, texture);
}

void TextureComponent::drawNow(DirectGraphics* graphics) {
    drawShown(graphics, texture);
}

void TextureComponent::queueShown(DirectGraphics* graphics, material::Texture* shown) const {
    if (shown) {
        graphics->queueTexture(shown, x, y);
    }
}

void TextureComponent::drawShown(DirectGraphics* graphics, material::Texture* shown) const {
    if (shown) {
        graphics->drawTexture(shown, x, y);
    }
}

void TextureComponent::setTexture(material::Texture* borrowed) {
    // The borrowed texture is not deleted here, so it must outlive its use by the component. With
    // null, width and height keep their former values.
    ownedTexture.reset();
    texture = borrowed;
    if (texture) {
        takeCellSize(*texture);
    }
}

material::Texture& TextureComponent::replaceTexture() {
    // The assignment destroys the previously owned texture, which ends pointers to it from
    // getTexture(); a borrowed one is merely forgotten.
    ownedTexture = std::make_unique<material::Texture>();
    texture = ownedTexture.get();
    return *texture;
}

void TextureComponent::clampAlpha(material::Texture* target, int alpha) {
    if (target) {
        target->setAlpha(std::clamp(alpha, 0, 255));
    }
}

void TextureComponent::takeCellSize(const material::Texture& source) {
    width = source.getCellWidth();
    height = source.getCellHeight();
}

} // namespace zolt::dxt::cmp
