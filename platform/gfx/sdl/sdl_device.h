// The SDL_Renderer device: the back buffer is a render-target texture of the back-buffer size,
// presented scaled and letterboxed into the window; quads are SDL_RenderGeometry triangles with
// vertex colours, sprites SDL_RenderCopyExF, blend states SDL blend modes. The software renderer
// composes no custom blend modes (they are drawn additive, reported once) and samples quads unfiltered.
#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/device_states.h"
#include "platform/gfx/sdl/sdl_resources.h"
#include "platform/window/sdl/sdl_window.h"

#include <memory>
#include <string>

namespace platform::gfx::sdl {

// Where the back buffer is shown in an output: the largest rectangle of its shape that fits, centred.
SDL_Rect letterbox(int outputWidth, int outputHeight, std::uint32_t width, std::uint32_t height);

class SdlDevice final : public Device {
public:
    // Takes over the renderer; the back buffer is made from the parameters.
    static Result create(window::sdl::SdlWindow& window, SDL_Renderer* renderer,
                         const PresentParameters& parameters, std::unique_ptr<SdlDevice>& device);
    ~SdlDevice() override;

    Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) override;
    Result beginScene() override;
    Result endScene() override;
    Result present() override;
    Result reset(const PresentParameters& parameters) override;
    Result setViewport(const Viewport& viewport) override;
    Result getBackBuffer(std::uint32_t index, Surface*& backBuffer) override;

    Result createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                         std::uint32_t format, std::uint32_t pool,
                         std::unique_ptr<Texture>& texture) override;
    Result createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                              std::unique_ptr<Surface>& surface) override;
    Result createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                              std::uint32_t pool, std::unique_ptr<VertexBuffer>& buffer) override;
    Result createSprite(std::unique_ptr<Sprite>& sprite) override;

    Result setRenderState(RenderState state, std::uint32_t value) override;
    Result setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
    Result lightEnable(std::uint32_t index, bool enable) override;

    Result setTexture(std::uint32_t stage, Texture* texture) override;
    Result setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) override;
    Result setVertexShader(std::uint32_t fvf) override;
    Result drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                         std::uint32_t primitiveCount) override;
    Result copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) override;

    // A sprite draw with the sprite object's transform (see Sprite::draw), alpha-blended and filtered.
    Result drawSprite(SdlTexture& texture, const Rect& source, Vector2 scaling, Vector2 centre,
                      float rotation, Vector2 translation, std::uint32_t colour);

    // The SDL render driver behind the device ("opengles2", "software", ...).
    const std::string& driverName() const { return driverName_; }
    // The back buffer's pixels as ARGB, for checks of what was drawn.
    Result readBackBuffer(PixelBuffer& pixels);
    // True once a blend mode was drawn as additive because the renderer cannot compose it.
    bool blendFallbackReported() const { return blendFallbackReported_; }

private:
    SdlDevice(window::sdl::SdlWindow& window, SharedRenderer renderer);
    Result makeBackBuffer(const PresentParameters& parameters);
    void targetBackBuffer();
    bool applyBlendMode(SDL_Texture* texture);
    void reportBlendFallback();
    std::uint32_t stageState(TextureStageState state) const { return states_.textureStageState(0, state); }

    window::sdl::SdlWindow& window_;
    SharedRenderer renderer_;
    std::unique_ptr<SdlBackBuffer> backBuffer_;
    PresentParameters parameters_;
    Viewport viewport_;
    DeviceStates states_;
    SdlTexture* texture_ = nullptr;
    VertexBuffer* stream_ = nullptr;
    std::uint32_t stride_ = 0;
    std::uint32_t fvf_ = 0;
    bool inScene_ = false;
    bool blendFallbackReported_ = false;
    std::string driverName_;
};

} // namespace platform::gfx::sdl
