/*
 * Adds a second texture to the component, either owned or borrowed, and draws whichever the
 * selected flag picks. The raw pointer is what drawing and alpha use; the owning pointer beside it
 * is empty while the texture is borrowed.
 */
#include "graphics/gui/select_component.h"

namespace zolt::dxt::cmp {

SelectComponent::~SelectComponent() = default;

int SelectComponent::getAlpha() const {
    return selectedTexture ? selectedTexture->getAlpha() : -1;
}

void SelectComponent::setAlpha(int alpha) {
    TextureComponent::setAlpha(alpha);
    clampAlpha(selectedTexture, alpha);
}

void SelectComponent::draw(DirectGraphics* graphics) {
    queueShown(graphics, getShownTexture());
}

void SelectComponent::drawNow(DirectGraphics* graphics) {
    drawShown(graphics, getShownTexture());
}

void SelectComponent::loadSelectedImage(platform::gfx::Device& device, const char16_t* path) {
    // The old selected texture is gone before the load starts, so a load that throws leaves an
    // empty one in its place.
    material::Texture& loaded = replaceSelectedTexture();
    loaded.load(path, device);
    takeCellSize(loaded);
}

void SelectComponent::setSelectedTexture(material::Texture* borrowed) {
    ownedSelectedTexture.reset();
    selectedTexture = borrowed;
    // Passing null removes the selected look but keeps the current width and height.
    if (selectedTexture) {
        takeCellSize(*selectedTexture);
    }
}

void SelectComponent::loadSplitImage(platform::gfx::Device& device, const char16_t* path) {
    int imageWidth = 0;
    int imageHeight = 0;
    {
        // Loaded only to measure the image, and freed at the end of this block before the two
        // lasting copies are made.
        material::Texture whole;
        whole.load(path, device);
        imageWidth = whole.getImageWidth();
        imageHeight = whole.getImageHeight();
    }
    // A height of 64 gives two cells of 32; an odd height of 65 also gives 32 and leaves the last
    // pixel row unused.
    const int halfHeight = imageHeight / 2;
    material::Texture& normal = replaceTexture();
    normal.loadDividedAll(path, device, imageWidth, halfHeight);
    // A texture has just one current frame, so each look needs its own copy of the image.
    material::Texture& lower = replaceSelectedTexture();
    lower.loadDividedAll(path, device, imageWidth, halfHeight);
    // Frame 1 is the lower half; the normal texture stays on frame 0.
    lower.advanceFrame(1);
    takeCellSize(lower);
}

material::Texture& SelectComponent::replaceSelectedTexture() {
    ownedSelectedTexture = std::make_unique<material::Texture>();
    selectedTexture = ownedSelectedTexture.get();
    return *selectedTexture;
}

} // namespace zolt::dxt::cmp
