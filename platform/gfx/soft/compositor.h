// The CPU compositor behind the software device: triangles with vertex colours, optionally textured
// (nearest or bilinear, clamped at the texture's edges), blended into an ARGB pixel buffer with any
// blend equation of the device. It rasterises as GL does (pixel centres, top-left fill rule), so that
// both paths draw the same pictures.
#pragma once

#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/soft/blend_equation.h"

#include <cstdint>
#include <span>

namespace platform::gfx::soft {

// A corner on the target in pixels, its texture coordinates in texels and its colour.
struct CompositorVertex {
    float x;
    float y;
    float u;
    float v;
    std::uint32_t argb;
};

// Where a drawn pixel takes its alpha from before blending.
enum class AlphaFrom { texture, vertex, product };

struct DrawStyle {
    const PixelBuffer* texture = nullptr;
    bool linear = false;
    // The texture's colour alone; otherwise it is modulated by the vertex colour.
    bool textureColourOnly = false;
    AlphaFrom alpha = AlphaFrom::product;
    BlendEquation blend = alphaBlend;
};

// Draws every three vertices as a triangle, positioned from the area's top-left and clipped to it.
void drawTriangles(PixelBuffer& target, const Rect& area, std::span<const CompositorVertex> vertices,
                   const DrawStyle& style);

// Sets every pixel of the area (clipped to the target) to the colour.
void fill(PixelBuffer& target, const Rect& area, std::uint32_t argb);

} // namespace platform::gfx::soft
