// vesk::action::obj::Item: the base of the objects the player picks up by touching them: a picture from
// the texture cache, an age and an optional lifetime after which the item blinks and vanishes.
#pragma once

#include "game/objects/action_object.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vesk::action::obj {

// The code a special item records in the player data.
inline constexpr std::int32_t ITEM_HERB = 0x56005;

class Item : public ActionObject {
public:
    Item();

    // Moves by the speed (gravity does not pull an item); true once the lifetime has run out.
    bool update() override;
    virtual std::u16string getImage() = 0;
    virtual void loadTexture(platform::gfx::Device& device) = 0;

    // Makes a fresh fully opaque sprite over the cached picture and shows it.
    void setupSprite();

    std::int32_t age = 0;
    // Frames before the item vanishes; 0 or less: never.
    std::int32_t lifetime = 0;

protected:
    // Loads the picture whole, without a colour key, into the manager's texture cache; a path already
    // cached keeps the cached texture.
    void loadPictureIntoCache(platform::gfx::Device& device);

    std::unique_ptr<zolt::dxt::material::TextureState> itemSprite;
};

} // namespace vesk::action::obj
