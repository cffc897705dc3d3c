// The cost of a frame's drawing on the window's real device: a sprite pass of immediate sprites, a
// flush of queued sprites (a pass of its own) and additive quads (a vertex buffer each), as the
// action stage draws its maps, objects and effects.
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/texture.h"
#include "graphics/window/dx_frame.h"
#include "platform/gfx/sdl/sdl_device.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;

void drawFrame(DirectGraphics& graphics, Texture& cell, int sprites, int queued, int quads) {
    graphics.startSprite();
    for (int i = 0; i < sprites; ++i) {
        graphics.drawTexture(&cell, (i * 37) % 768, (i * 53) % 568);
    }
    graphics.endSprite();
    for (int i = 0; i < queued; ++i) {
        graphics.queueTexture(&cell, (i * 41) % 768, (i * 29) % 568);
    }
    graphics.flushSprites();
    for (int i = 0; i < quads; ++i) {
        graphics.queueQuad(&cell, i % 360, (i * 31) % 768, (i * 17) % 568, 1.0f, zolt::dxt::BLEND_ADD);
    }
    graphics.flushQuads();
}

void BM_DrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    zolt::dxt::DXFrame frame(false);
    frame.setDefaultSize();
    frame.createWindow();
    zolt::dxt::Renderer* renderer = frame.getRenderer();
    platform::gfx::Device* device = renderer->getDevice();
    if (!device) {
        state.SkipWithError("no graphics device");
        return;
    }
    if (auto* sdlDevice = dynamic_cast<platform::gfx::sdl::SdlDevice*>(device)) {
        state.SetLabel(sdlDevice->driverName());
    }
    Texture cell;
    const std::vector<std::uint32_t> pixels(32 * 32, 0xC0FFA040u);
    cell.createFromPixels(32, 32, *device, pixels.data());
    DirectGraphics& graphics = *renderer->getGraphics();
    for (auto _ : state) {
        device->clear(platform::gfx::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device->beginScene();
        drawFrame(graphics, cell, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
        device->endScene();
        device->present();
    }
    frame.dispose();
}
// Sprites at once, queued sprites, quads.
BENCHMARK(BM_DrawFrame)->Args({200, 100, 20})->Args({600, 300, 60})->Unit(benchmark::kMillisecond);

} // namespace
