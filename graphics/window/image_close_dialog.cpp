/*
 * Runs a confirmation menu over a background picture. A rebuild has to come first, since update
 * does nothing without a menu, and releaseResources returns the dialog to that state. A decision
 * taken in update clears showing, which is what stops draw.
 */
#include "graphics/window/image_close_dialog.h"

#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_interface.h"

namespace zolt::dialog {

ImageCloseDialog::ImageCloseDialog(bool vertical, int initialItem, int width, int height)
    : vertical(vertical), initialItem(initialItem), width(width), height(height) {}

ImageCloseDialog::~ImageCloseDialog() = default;

void ImageCloseDialog::rebuild(platform::gfx::Device& device) {
    // The menu has to exist before create runs, because create adds its items to it.
    menu = std::make_unique<dxt::cmp::SelectMenu>(vertical, initialItem);
    create(device);
}

void ImageCloseDialog::update(dxt::event::InputInterface* input) {
    if (!menu || !input) {
        return;
    }
    if (!menu->update(input->poll())) {
        return;
    }
    if (menu->getIndex() == 0) {
        accept();
    }
    menu->setIndex(0);
    showing = false;
}

void ImageCloseDialog::draw(dxt::DirectGraphics* graphics) {
    if (!showing) {
        return;
    }
    const bool centred = graphics->centerOrigin;
    graphics->centerOrigin = true;
    if (background) {
        graphics->queueTexture(background, width / 2, height / 2);
    }
    if (menu) {
        menu->draw(graphics);
    }
    // Flushed while centerOrigin is still true; the caller's own setting comes back only
    // afterwards.
    graphics->flushSprites();
    graphics->centerOrigin = centred;
}

void ImageCloseDialog::releaseResources() {
    ownedBackground.reset();
    background = nullptr;
    menu.reset();
}

void ImageCloseDialog::setBackground(dxt::material::Texture* borrowed) {
    ownedBackground.reset();
    background = borrowed;
}

void ImageCloseDialog::ownBackground(std::unique_ptr<dxt::material::Texture> owned) {
    // The new picture replaces and frees the old one, and background then points at it, so draw
    // reads one pointer whether the picture is owned or borrowed.
    ownedBackground = std::move(owned);
    background = ownedBackground.get();
}

} // namespace zolt::dialog
