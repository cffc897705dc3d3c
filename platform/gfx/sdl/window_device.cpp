/*
 * Holds the state that a derived device draws from and reduces the plain creation calls to ones
 * that carry pixels. Textures and image surfaces end in the derived device's FromPixels calls,
 * while vertex buffers are made here in memory. The stream, its stride and the vertex format are
 * stored as given for later draws. A scene has to be begun before it is ended, and it cannot be
 * nested.
 */
#include "platform/gfx/sdl/window_device.h"

#include "platform/gfx/memory_vertex_buffer.h"
#include "platform/system/debug_output.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gfx::sdl {

SDL_Rect letterbox(int outputWidth, int outputHeight, std::uint32_t width, std::uint32_t height) {
    // The smaller ratio wins, so neither side overflows: 800×600 in 1920×1080 has ratios 2.4 and
    // 1.8 and is shown as 1440×1080 at x = 240, y = 0. Width and height are divisors and must not
    // be zero.
    const double scale =
        std::min(static_cast<double>(outputWidth) / width, static_cast<double>(outputHeight) / height);
    const int shownWidth = static_cast<int>(std::lround(width * scale));
    const int shownHeight = static_cast<int>(std::lround(height * scale));
    return {(outputWidth - shownWidth) / 2, (outputHeight - shownHeight) / 2, shownWidth, shownHeight};
}

Result WindowDevice::createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t, std::uint32_t,
                                   std::uint32_t format, std::uint32_t pool,
                                   std::unique_ptr<Texture>& texture) {
    if (format != D3DFMT_A8R8G8B8) {
        return D3DERR_INVALIDCALL;
    }
    return createTextureFromPixels(width, height, pool, {}, texture);
}

Result WindowDevice::createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                        std::unique_ptr<Surface>& surface) {
    if (width == 0 || height == 0) {
        return D3DERR_INVALIDCALL;
    }
    return createImageSurfaceFromPixels(
        width, height, format,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFF000000u), surface);
}

Result WindowDevice::createVertexBuffer(std::uint32_t length, std::uint32_t, std::uint32_t fvf, std::uint32_t,
                                        std::unique_ptr<VertexBuffer>& buffer) {
    if (length == 0) {
        return D3DERR_INVALIDCALL;
    }
    buffer = std::make_unique<MemoryVertexBuffer>(length, fvf);
    return D3D_OK;
}

Result WindowDevice::beginScene() {
    if (inScene_ || !drawable()) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = true;
    return D3D_OK;
}

Result WindowDevice::endScene() {
    // Unlike beginScene(), this does not ask drawable(), so a scene that was open when the window
    // went can still be closed.
    if (!inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = false;
    return D3D_OK;
}

Result WindowDevice::setRenderState(RenderState state, std::uint32_t value) {
    return states_.setRenderState(state, value);
}

Result WindowDevice::setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) {
    return states_.setTextureStageState(stage, state, value);
}

Result WindowDevice::lightEnable(std::uint32_t index, bool enable) {
    return states_.lightEnable(index, enable);
}

Result WindowDevice::setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) {
    if (stream != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The pointer is kept without ownership, so the buffer has to outlive its use as the stream.
    stream_ = buffer;
    stride_ = stride;
    return D3D_OK;
}

Result WindowDevice::setVertexShader(std::uint32_t fvf) {
    fvf_ = fvf;
    return D3D_OK;
}

void WindowDevice::reportBlendFallback() {
    if (!blendFallbackReported_) {
        blendFallbackReported_ = true;
        system::debugOutput().write(u"The " + std::u16string(driverName_.begin(), driverName_.end()) +
                                    u" renderer cannot compose this blend mode; it is drawn additive.\n");
    }
}

double degreesOf(float radians) {
    // A float quarter turn comes to about 90.0000025 degrees; rounding to thousandths makes it
    // exactly 90.
    return std::round(static_cast<double>(radians) * 180.0 / std::numbers::pi * 1000.0) / 1000.0;
}

} // namespace platform::gfx::sdl
