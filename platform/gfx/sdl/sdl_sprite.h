// The sprite object of the SDL device: a pass of draws between begin and end, each drawn by the device.
#pragma once

#include "platform/gfx/sprite.h"

namespace platform::gfx::sdl {

class SdlDevice;

class SdlSprite final : public Sprite {
public:
    explicit SdlSprite(SdlDevice& device) : device_(device) {}

    Result begin() override;
    Result draw(Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* centre,
                float rotation, const Vector2* translation, std::uint32_t colour) override;
    Result end() override;
    Result onLostDevice() override { return D3D_OK; }
    Result onResetDevice() override { return D3D_OK; }

private:
    SdlDevice& device_;
    bool begun_ = false;
};

} // namespace platform::gfx::sdl
