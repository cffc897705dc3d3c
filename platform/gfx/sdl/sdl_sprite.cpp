/*
 * Guards a sprite pass and fills in the defaults of a draw: begin and end flip one flag and refuse
 * to nest or to close an unopened pass, and draw forwards to the device only while the flag is
 * set.
 */
#include "platform/gfx/sdl/sdl_sprite.h"

#include "platform/gfx/sdl/sdl_device.h"

namespace platform::gfx::sdl {

Result SdlSprite::begin() {
    if (begun_) {
        return D3DERR_INVALIDCALL;
    }
    begun_ = true;
    return D3D_OK;
}

Result SdlSprite::end() {
    if (!begun_) {
        return D3DERR_INVALIDCALL;
    }
    begun_ = false;
    return D3D_OK;
}

Result SdlSprite::draw(Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* centre,
                       float rotation, const Vector2* translation, std::uint32_t colour) {
    // The cast yields null for a null texture or one of another backend, and both are refused
    // below.
    auto* drawn = dynamic_cast<SdlTexture*>(texture);
    if (!begun_ || !drawn) {
        return D3DERR_INVALIDCALL;
    }
    return device_.drawSprite(*drawn, source ? *source : drawn->pixels().whole(),
                              scaling ? *scaling : Vector2{1, 1}, centre ? *centre : Vector2{}, rotation,
                              translation ? *translation : Vector2{}, colour);
}

} // namespace platform::gfx::sdl
