// Result codes of the graphics device and its image loading, with the values the framework names.
#pragma once

#include <cstdint>

namespace platform::gfx {

using Result = std::int32_t;

constexpr Result resultCode(std::uint32_t bits) {
    return static_cast<Result>(bits);
}

inline constexpr Result D3D_OK = 0;
inline constexpr Result D3DERR_OUTOFVIDEOMEMORY = resultCode(0x8876017C);
inline constexpr Result D3DERR_DEVICELOST = resultCode(0x88760868);
inline constexpr Result D3DERR_DEVICENOTRESET = resultCode(0x88760869);
inline constexpr Result D3DERR_NOTAVAILABLE = resultCode(0x8876086A);
inline constexpr Result D3DERR_INVALIDCALL = resultCode(0x8876086C);
inline constexpr Result D3DXERR_INVALIDDATA = resultCode(0x88760B59);
inline constexpr Result E_OUTOFMEMORY = resultCode(0x8007000E);
inline constexpr Result E_FAIL = resultCode(0x80004005);

constexpr bool succeeded(Result result) {
    return result >= 0;
}
constexpr bool failed(Result result) {
    return result < 0;
}

} // namespace platform::gfx
