// Plain records passed to and from the graphics device: rectangles, display modes, presentation
// parameters, viewports, surface descriptions, locked memory and the transformed vertex.
#pragma once

#include "platform/gfx/constants.h"

#include <cstdint>

namespace platform::window {
class Window;
}

namespace platform::gfx {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t format = D3DFMT_UNKNOWN;
};

struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t backBufferFormat = D3DFMT_UNKNOWN;
    std::uint32_t backBufferCount = 1;
    std::uint32_t multiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t swapEffect = D3DSWAPEFFECT_DISCARD;
    window::Window* deviceWindow = nullptr;
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    std::uint32_t autoDepthStencilFormat = D3DFMT_D16;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRateInHz = 0;
    std::uint32_t fullScreenPresentationInterval = 0;
    bool operator==(const PresentParameters&) const = default;
};

struct Viewport {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

struct SurfaceDesc {
    std::uint32_t format = D3DFMT_UNKNOWN;
    std::uint32_t pool = D3DPOOL_DEFAULT;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Memory handed out by a lock: the first pixel and the distance in bytes between rows.
struct LockedRect {
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

// One vertex of the quad format: screen position, depth, reciprocal w, ARGB colour, texture coordinate.
struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    std::uint32_t diffuse = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(QuadVertex) == 28, "the quad vertex is 28 bytes, as its stride says");

} // namespace platform::gfx
