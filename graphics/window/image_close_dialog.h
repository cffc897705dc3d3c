// zolt::dialog::ImageCloseDialog: a close confirmation drawn inside the game's own picture, a
// background with a menu of image items; a subclass supplies the background and the items.
#pragma once

#include "graphics/draw/texture.h"
#include "graphics/gui/select_menu.h"
#include "graphics/window/close_dialog.h"
#include "graphics/window/renderer.h"

#include <cstdint>
#include <memory>

namespace zolt::dxt::event {
class InputInterface;
}

namespace zolt::dialog {

class ImageCloseDialog : public CloseDialog, public dxt::IDrawEffect {
public:
    // The background is centred in a width × height area; the menu runs up/down when vertical.
    ImageCloseDialog(bool vertical, int initialItem, int width, int height);
    ~ImageCloseDialog() override;

    // A fresh menu (initial item selected, decided by button 1), then create fills it.
    void rebuild(platform::gfx::Device& device);
    // Steps the menu with the raw input; a decision closes the dialog, accepted when it chose the first
    // item, and puts the selection back on the first item.
    virtual void update(dxt::event::InputInterface* input);
    // While showing: the background centred in the area and the items, queued and flushed with their
    // positions naming their centres.
    void draw(dxt::DirectGraphics* graphics) override;
    // Frees the background (when owned) and the menu, before a device reset or for good.
    void releaseResources();

    dxt::cmp::SelectMenu* getMenu() const { return menu.get(); }
    dxt::material::Texture* getBackground() const { return background; }

protected:
    // Loads the background and adds the items to the menu.
    virtual void create(platform::gfx::Device& device) = 0;
    void setBackground(dxt::material::Texture* borrowed);
    void ownBackground(std::unique_ptr<dxt::material::Texture> owned);

    bool vertical;
    std::int32_t initialItem;
    std::int32_t width;
    std::int32_t height;

private:
    std::unique_ptr<dxt::material::Texture> ownedBackground;
    dxt::material::Texture* background = nullptr;
    std::unique_ptr<dxt::cmp::SelectMenu> menu;
};

} // namespace zolt::dialog
