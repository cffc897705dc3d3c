// zolt::dxt::cmp::SelectComponent: a texture component with a second texture that it shows while it
// is the selected item of a menu.
#pragma once

#include "graphics/gui/texture_component.h"

namespace zolt::dxt::cmp {

class SelectComponent : public TextureComponent {
public:
    SelectComponent() = default;
    ~SelectComponent() override;

    // The selected texture's alpha; -1 without one.
    int getAlpha() const override;
    // Sets both textures' alpha, clamped to 0..255.
    void setAlpha(int alpha) override;
    // As the texture component's, with the selected texture while selected.
    void draw(DirectGraphics* graphics) override;
    void drawNow(DirectGraphics* graphics) override;

    // Replaces the selected texture with the image at the path and takes its size; a missing file as
    // for loadImage.
    void loadSelectedImage(platform::gfx::Device& device, const char16_t* path);
    // Uses a selected texture that stays the caller's; width and height become its cell size.
    void setSelectedTexture(material::Texture* borrowed);
    // One image with the normal look in its upper half and the selected look in its lower half.
    void loadSplitImage(platform::gfx::Device& device, const char16_t* path);

    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    material::Texture* getSelectedTexture() const { return selectedTexture; }
    // The texture that drawing shows now.
    material::Texture* getShownTexture() const { return selected ? selectedTexture : getTexture(); }

private:
    material::Texture& replaceSelectedTexture();

    bool selected = false;
    std::unique_ptr<material::Texture> ownedSelectedTexture;
    material::Texture* selectedTexture = nullptr;
};

} // namespace zolt::dxt::cmp
