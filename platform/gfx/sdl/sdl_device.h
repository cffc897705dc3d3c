// The SDL_Renderer device (the GL path): the back buffer is a render-target texture of the back-buffer
// size, presented into the window (letterboxed when the sizes differ); quads are SDL_RenderGeometry
// triangles with vertex colours, sprites SDL_RenderCopyExF, blend states SDL blend modes. A renderer
// that cannot compose a blend mode draws it additive and says so once.
#pragma once

#include "platform/gfx/sdl/sdl_resources.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/window/sdl/sdl_window.h"

#include <memory>
#include <string>

namespace platform::gfx::sdl {

class SdlDevice final : public WindowDevice {
public:
    // Takes over the renderer; the back buffer is made from the parameters.
    static Result create(window::sdl::SdlWindow& window, SDL_Renderer* renderer,
                         const PresentParameters& parameters, std::unique_ptr<SdlDevice>& device);
    ~SdlDevice() override;

    Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) override;
    Result present() override;
    Result reset(const PresentParameters& parameters) override;
    Result setViewport(const Viewport& viewport) override;
    Result getBackBuffer(std::uint32_t index, Surface*& backBuffer) override;

    Result createTextureFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t pool,
                                   std::vector<std::uint32_t>&& argb,
                                   std::unique_ptr<Texture>& texture) override;
    Result createImageSurfaceFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                        std::vector<std::uint32_t>&& argb,
                                        std::unique_ptr<Surface>& surface) override;
    Result createSprite(std::unique_ptr<Sprite>& sprite) override;

    Result setTexture(std::uint32_t stage, Texture* texture) override;
    Result drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                         std::uint32_t primitiveCount) override;
    Result copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) override;

    // A sprite draw with the sprite object's transform (see Sprite::draw), alpha-blended and filtered.
    Result drawSprite(SdlTexture& texture, const Rect& source, Vector2 scaling, Vector2 centre,
                      float rotation, Vector2 translation, std::uint32_t colour);

    Result readBackBuffer(PixelBuffer& pixels) override;

protected:
    bool drawable() const override { return renderer_->alive(); }

private:
    SdlDevice(window::sdl::SdlWindow& window, SharedRenderer renderer);
    static std::string nameOf(SDL_Renderer* renderer);
    Result makeBackBuffer(const PresentParameters& parameters);
    void targetBackBuffer();
    bool applyBlendMode(SDL_Texture* texture);

    window::sdl::SdlWindow& window_;
    SharedRenderer renderer_;
    std::unique_ptr<SdlBackBuffer> backBuffer_;
    PresentParameters parameters_;
    Viewport viewport_;
    SdlTexture* texture_ = nullptr;
};

} // namespace platform::gfx::sdl
