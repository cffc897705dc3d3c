// The graphics device: frame control, resource creation, render and texture stage states, the quad
// pipeline (stream source, vertex format, primitives), surface copies and the sprite object.
#pragma once

#include "platform/gfx/resources.h"
#include "platform/gfx/sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

class Device {
public:
    virtual ~Device() = default;

    // Frame.
    virtual Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) = 0;
    virtual Result beginScene() = 0;
    virtual Result endScene() = 0;
    // Shows the whole back buffer in the device's window.
    virtual Result present() = 0;
    // Applies new presentation parameters (windowed or full screen); resources of the managed pool
    // survive.
    virtual Result reset(const PresentParameters& parameters) = 0;
    virtual Result setViewport(const Viewport& viewport) = 0;

    // The device keeps the back buffer; the pointer stays valid while the device lives.
    virtual Result getBackBuffer(std::uint32_t index, Surface*& backBuffer) = 0;

    // Resources.
    virtual Result createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                 std::uint32_t usage, std::uint32_t format, std::uint32_t pool,
                                 std::unique_ptr<Texture>& texture) = 0;
    virtual Result createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                      std::unique_ptr<Surface>& surface) = 0;
    virtual Result createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                      std::uint32_t pool, std::unique_ptr<VertexBuffer>& buffer) = 0;
    virtual Result createSprite(std::unique_ptr<Sprite>& sprite) = 0;
    // An A8R8G8B8 texture, or an image surface, that takes decoded pixels (width × height ARGB, rows
    // top to bottom) as its own. A device whose resources hold their pixels in memory keeps the
    // buffer itself; the others copy it in through a lock.
    virtual Result createTextureFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t pool,
                                           std::vector<std::uint32_t>&& argb,
                                           std::unique_ptr<Texture>& texture);
    virtual Result createImageSurfaceFromPixels(std::uint32_t width, std::uint32_t height,
                                                std::uint32_t format, std::vector<std::uint32_t>&& argb,
                                                std::unique_ptr<Surface>& surface);

    // States.
    virtual Result setRenderState(RenderState state, std::uint32_t value) = 0;
    virtual Result setTextureStageState(std::uint32_t stage, TextureStageState state,
                                        std::uint32_t value) = 0;
    virtual Result lightEnable(std::uint32_t index, bool enable) = 0;

    // Quads.
    virtual Result setTexture(std::uint32_t stage, Texture* texture) = 0;
    virtual Result setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) = 0;
    virtual Result setVertexShader(std::uint32_t fvf) = 0;
    virtual Result drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                                 std::uint32_t primitiveCount) = 0;

    // Copies a rectangle of the source to the destination at a point, without blending.
    virtual Result copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) = 0;
};

} // namespace platform::gfx
