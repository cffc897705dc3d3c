// The sprite object of a device that draws each sprite itself: a pass of draws between begin and end,
// each handed to the device with the defaults filled in.
#pragma once

#include "platform/gfx/sprite.h"

namespace platform::gfx {

// DeviceType draws with drawSprite(TextureType&, source, scaling, centre, rotation, translation,
// colour); TextureType has pixels() with whole().
template <class DeviceType, class TextureType> class PassSprite final : public Sprite {
public:
    explicit PassSprite(DeviceType& device) : device_(device) {}

    Result begin() override {
        if (begun_) {
            return D3DERR_INVALIDCALL;
        }
        begun_ = true;
        return D3D_OK;
    }
    Result draw(Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* centre,
                float rotation, const Vector2* translation, std::uint32_t colour) override {
        auto* drawn = dynamic_cast<TextureType*>(texture);
        if (!begun_ || !drawn) {
            return D3DERR_INVALIDCALL;
        }
        return device_.drawSprite(*drawn, source ? *source : drawn->pixels().whole(),
                                  scaling ? *scaling : Vector2{1, 1}, centre ? *centre : Vector2{}, rotation,
                                  translation ? *translation : Vector2{}, colour);
    }
    Result end() override {
        if (!begun_) {
            return D3DERR_INVALIDCALL;
        }
        begun_ = false;
        return D3D_OK;
    }
    Result onLostDevice() override { return D3D_OK; }
    Result onResetDevice() override { return D3D_OK; }

private:
    DeviceType& device_;
    bool begun_ = false;
};

} // namespace platform::gfx
