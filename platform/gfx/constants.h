// The numeric vocabulary of the graphics device: device kinds, formats, pools, clear and lock flags,
// render states and texture stage states with their values, primitive types and the vertex format.
#pragma once

#include <cstdint>

namespace platform::gfx {

// Device kinds and vertex processing, tried by the renderer from the fastest down.
enum class DeviceType : std::uint32_t { HAL = 1, REF = 2 };
inline constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

// Pixel formats.
inline constexpr std::uint32_t D3DFMT_UNKNOWN = 0;
inline constexpr std::uint32_t D3DFMT_A8R8G8B8 = 21;
inline constexpr std::uint32_t D3DFMT_X8R8G8B8 = 22;
inline constexpr std::uint32_t D3DFMT_D16 = 80;

// Presentation.
inline constexpr std::uint32_t D3DMULTISAMPLE_NONE = 0;
inline constexpr std::uint32_t D3DSWAPEFFECT_DISCARD = 1;
inline constexpr std::uint32_t D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;

// Resource pools, usages and lock flags.
inline constexpr std::uint32_t D3DPOOL_DEFAULT = 0;
inline constexpr std::uint32_t D3DPOOL_MANAGED = 1;
inline constexpr std::uint32_t D3DPOOL_SYSTEMMEM = 2;
inline constexpr std::uint32_t D3DUSAGE_WRITEONLY = 0x8;
inline constexpr std::uint32_t D3DLOCK_READONLY = 0x10;
inline constexpr std::uint32_t D3DLOCK_DISCARD = 0x2000;

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 0x1;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 0x2;

// Render states and their values.
enum class RenderState : std::uint32_t {
    ZENABLE = 7,
    ZWRITEENABLE = 14,
    ALPHATESTENABLE = 15,
    SRCBLEND = 19,
    DESTBLEND = 20,
    ALPHAREF = 24,
    ALPHAFUNC = 25,
    ALPHABLENDENABLE = 27,
    LIGHTING = 137,
    AMBIENT = 139,
    BLENDOP = 171,
};
inline constexpr std::uint32_t D3DZB_FALSE = 0;
inline constexpr std::uint32_t D3DZB_TRUE = 1;
inline constexpr std::uint32_t D3DBLEND_ZERO = 1;
inline constexpr std::uint32_t D3DBLEND_ONE = 2;
inline constexpr std::uint32_t D3DBLEND_SRCCOLOR = 3;
inline constexpr std::uint32_t D3DBLEND_INVSRCCOLOR = 4;
inline constexpr std::uint32_t D3DBLEND_SRCALPHA = 5;
inline constexpr std::uint32_t D3DBLEND_INVSRCALPHA = 6;
inline constexpr std::uint32_t D3DBLENDOP_ADD = 1;
inline constexpr std::uint32_t D3DBLENDOP_SUBTRACT = 2;
inline constexpr std::uint32_t D3DBLENDOP_REVSUBTRACT = 3;

// Texture stage states and their values.
enum class TextureStageState : std::uint32_t {
    COLOROP = 1,
    COLORARG1 = 2,
    COLORARG2 = 3,
    ALPHAOP = 4,
    ALPHAARG1 = 5,
    ALPHAARG2 = 6,
    MAGFILTER = 16,
    MINFILTER = 17,
    MIPFILTER = 18,
};
inline constexpr std::uint32_t D3DTOP_DISABLE = 1;
inline constexpr std::uint32_t D3DTOP_SELECTARG1 = 2;
inline constexpr std::uint32_t D3DTOP_SELECTARG2 = 3;
inline constexpr std::uint32_t D3DTOP_MODULATE = 4;
inline constexpr std::uint32_t D3DTA_DIFFUSE = 0;
inline constexpr std::uint32_t D3DTA_CURRENT = 1;
inline constexpr std::uint32_t D3DTA_TEXTURE = 2;
inline constexpr std::uint32_t D3DTEXF_NONE = 0;
inline constexpr std::uint32_t D3DTEXF_POINT = 1;
inline constexpr std::uint32_t D3DTEXF_LINEAR = 2;

// Primitives and the one vertex format the framework draws: a transformed, coloured, textured vertex.
inline constexpr std::uint32_t D3DPT_TRIANGLELIST = 4;
inline constexpr std::uint32_t D3DPT_TRIANGLESTRIP = 5;
inline constexpr std::uint32_t D3DFVF_XYZRHW = 0x4;
inline constexpr std::uint32_t D3DFVF_DIFFUSE = 0x40;
inline constexpr std::uint32_t D3DFVF_TEX1 = 0x100;
inline constexpr std::uint32_t QUAD_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Image loading filters and the "take it from the image" size.
inline constexpr std::uint32_t D3DX_FILTER_NONE = 1;
inline constexpr std::uint32_t D3DX_DEFAULT = 0xFFFFFFFF;

} // namespace platform::gfx
