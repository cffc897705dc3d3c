// What the devices that draw into an SDL window share: the render and texture stage states, the
// stream of quad vertices and the scene's bracket; and how checks of what was drawn see them (the
// driver behind it, the back buffer read back).
#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/device_states.h"
#include "platform/gfx/pixel_buffer.h"

#include <SDL.h>

#include <string>

namespace platform::gfx::sdl {

class WindowDevice : public Device {
public:
    // A texture or surface is made by the *FromPixels calls, over zeros and opaque black.
    Result createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                         std::uint32_t format, std::uint32_t pool,
                         std::unique_ptr<Texture>& texture) override;
    Result createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                              std::unique_ptr<Surface>& surface) override;
    Result createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                              std::uint32_t pool, std::unique_ptr<VertexBuffer>& buffer) override;
    Result beginScene() override;
    Result endScene() override;
    Result setRenderState(RenderState state, std::uint32_t value) override;
    Result setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
    Result lightEnable(std::uint32_t index, bool enable) override;
    Result setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) override;
    Result setVertexShader(std::uint32_t fvf) override;

    // The driver behind the device: an SDL render driver ("opengles2", ...) or "software".
    const std::string& driverName() const { return driverName_; }
    // The back buffer's pixels as ARGB.
    virtual Result readBackBuffer(PixelBuffer& pixels) = 0;
    // True once a blend mode was drawn as additive because the driver cannot compose it.
    bool blendFallbackReported() const { return blendFallbackReported_; }

protected:
    explicit WindowDevice(std::string driverName) : driverName_(std::move(driverName)) {}
    // False once the window (or the renderer with it) has gone.
    virtual bool drawable() const = 0;
    // Says once that a blend mode is drawn additive.
    void reportBlendFallback();
    std::uint32_t stageState(TextureStageState state) const { return states_.textureStageState(0, state); }

    DeviceStates states_;
    VertexBuffer* stream_ = nullptr;
    std::uint32_t stride_ = 0;
    std::uint32_t fvf_ = 0;
    bool inScene_ = false;

private:
    std::string driverName_;
    bool blendFallbackReported_ = false;
};

// Where the back buffer is shown in an output: the largest rectangle of its shape that fits, centred.
SDL_Rect letterbox(int outputWidth, int outputHeight, std::uint32_t width, std::uint32_t height);

// Rotation in radians as degrees, rounded to a thousandth: rotations come from whole degrees, and a
// quarter turn that stays exact draws exactly.
double degreesOf(float radians);

} // namespace platform::gfx::sdl
