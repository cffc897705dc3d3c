// The software device (the path for a machine without a GPU): the back buffer, textures and surfaces
// are pixels in memory, drawn by the layer's own compositor with every blend mode and the same
// filtering as the GL path, and presented through the window's surface (copied pixel for pixel at
// the back buffer's size, scaled smoothly into a letterbox otherwise).
#pragma once

#include "platform/gfx/sdl/software_resources.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/window/sdl/sdl_window.h"

#include <memory>
#include <string>

namespace platform::gfx::sdl {

class SoftwareDevice final : public WindowDevice {
public:
    static Result create(window::sdl::SdlWindow& window, const PresentParameters& parameters,
                         std::unique_ptr<SoftwareDevice>& device);
    ~SoftwareDevice() override;
    SoftwareDevice(const SoftwareDevice&) = delete;
    SoftwareDevice& operator=(const SoftwareDevice&) = delete;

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
    Result drawSprite(SoftwareTexture& texture, const Rect& source, Vector2 scaling, Vector2 centre,
                      float rotation, Vector2 translation, std::uint32_t colour);

    Result readBackBuffer(PixelBuffer& pixels) override;

protected:
    bool drawable() const override { return window_ != nullptr; }

private:
    explicit SoftwareDevice(window::sdl::SdlWindow& window);
    Rect drawingArea() const;
    Result showInWindow(SDL_Surface* output);

    window::sdl::SdlWindow* window_;
    std::unique_ptr<SoftwareSurface> backBuffer_;
    PresentParameters parameters_;
    Viewport viewport_;
    SoftwareTexture* texture_ = nullptr;
};

} // namespace platform::gfx::sdl
