/*
 * Builds each select component completely before handing its ownership to the caller; if a load
 * throws, the unfinished item is freed.
 */
#include "graphics/gui/component_factory.h"

namespace zolt::dxt::cmp {

std::unique_ptr<SelectComponent> ComponentFactory::createSelect(const char16_t* normalPath,
                                                                const char16_t* selectedPath) {
    auto item = std::make_unique<SelectComponent>();
    item->loadImage(device, normalPath);
    // Loaded second, so the item ends up with the selected image's size.
    item->loadSelectedImage(device, selectedPath);
    return item;
}

std::unique_ptr<SelectComponent> ComponentFactory::createSplitSelect(const char16_t* path) {
    auto item = std::make_unique<SelectComponent>();
    item->loadSplitImage(device, path);
    return item;
}

} // namespace zolt::dxt::cmp
