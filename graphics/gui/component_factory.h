// zolt::dxt::cmp::ComponentFactory: builds the select components of a menu from image files on one
// device.
#pragma once

#include "graphics/draw/font.h"
#include "graphics/gui/select_component.h"

#include <memory>

namespace zolt::dxt::cmp {

class ComponentFactory {
public:
    explicit ComponentFactory(platform::gfx::Device& device) : device(device) {}
    ComponentFactory(const ComponentFactory&) = delete;
    ComponentFactory& operator=(const ComponentFactory&) = delete;
    virtual ~ComponentFactory() = default;

    // An item with one image for each look.
    std::unique_ptr<SelectComponent> createSelect(const char16_t* normalPath, const char16_t* selectedPath);
    // An item whose image holds the normal look above the selected one.
    std::unique_ptr<SelectComponent> createSplitSelect(const char16_t* path);

    const Font& getFont() const { return font; }

private:
    platform::gfx::Device& device;
    Font font;
};

} // namespace zolt::dxt::cmp
