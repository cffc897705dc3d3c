// Costs of the graphics device's draws on an 800 × 600 back buffer: sprites, quads and whole frames,
// on the reference (software) device and on the hardware one (opengles2, on this machine's GL).
#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/window/sdl/sdl_window_system.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace platform::gfx::sdl {
namespace {

// Answers 0 to every message, so that the window does nothing of its own.
window::LRESULT quietProcedure(window::Window*, std::uint32_t, window::WPARAM, window::LPARAM) {
    return 0;
}

// A hidden window with a device of one kind and a 64 × 64 half-transparent texture.
class Bench {
public:
    // Failure is reported through the device pointer: whichever step fails, device stays null or
    // is reset, and the benchmarks test it before they draw.
    Bench(DeviceType type, std::uint32_t behaviour) {
        // The final 0 keeps a video driver that the environment already names; offscreen is only
        // the fallback.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windows.registerClass({0, quietProcedure, u"GfxBenchmark"});
        window = windows.createWindow({u"GfxBenchmark", u"benchmark", 0, 0, 0, 800, 600});
        direct3d = SdlGraphicsSystem().createDirect3D();
        if (!window || !direct3d) {
            return;
        }
        PresentParameters parameters;
        parameters.backBufferWidth = 800;
        parameters.backBufferHeight = 600;
        parameters.deviceWindow = window;
        // The hardware kind is measured on GL whatever this machine would choose.
        if (type == DeviceType::HAL) {
            // The override priority wins even over a driver named in the environment, which a hint
            // of normal priority would not.
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
        }
        const Result created = direct3d->createDevice(type, window, behaviour, parameters, device);
        // The hint is global to the process, so it is reset once the device exists; otherwise it
        // would also reach the devices that later benchmarks create.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        // The texture is only tried on a device that was created. If it fails, the device is
        // dropped too, so a non-null device implies a texture.
        if (failed(created) ||
            failed(device->createTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture))) {
            device.reset();
            return;
        }
        LockedRect locked;
        texture->lockRect(0, locked, nullptr, 0);
        // Alpha 0x80 is about half, over an orange of red 255, green 128 and blue 64. The single
        // fill of 4096 pixels relies on rows lying without gaps, a pitch of 256 bytes.
        std::fill_n(static_cast<std::uint32_t*>(locked.bits), 64 * 64, 0x80FF8040u);
        texture->unlockRect(0);
    }
    // Members are destroyed only after this body has run, so texture and device are released by
    // hand first; otherwise the window would go while its device still existed.
    ~Bench() {
        texture.reset();
        device.reset();
        if (window) {
            windows.destroyWindow(window);
        }
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    window::sdl::SdlWindowSystem windows;
    window::Window* window = nullptr;
    std::unique_ptr<Direct3D> direct3d;
    std::unique_ptr<Device> device;
    std::unique_ptr<Texture> texture;
};

// The benchmark's argument picks the device: 0 is the reference one, 1 the hardware one.
// behaviourOf reads the same argument, so kind and vertex processing match.
DeviceType typeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? DeviceType::REF : DeviceType::HAL;
}

std::uint32_t behaviourOf(const benchmark::State& state) {
    return state.range(0) == 0 ? D3DCREATE_SOFTWARE_VERTEXPROCESSING : D3DCREATE_HARDWARE_VERTEXPROCESSING;
}

// Waits for the renderer to finish what was queued, so the time counts the drawing itself.
void finish(Device& device) {
    // The same size as the back buffer set up in Bench; the two must change together. The cast
    // below relies on the device being a WindowDevice, as it is not checked.
    PixelBuffer pixel(800, 600);
    static_cast<WindowDevice&>(device).readBackBuffer(pixel);
}

void spriteDraws(benchmark::State& state) {
    Bench bench(typeOf(state), behaviourOf(state));
    if (!bench.device) {
        state.SkipWithError("device unavailable");
        return;
    }
    std::unique_ptr<Sprite> sprite;
    bench.device->createSprite(sprite);
    // Scaling makes the 64-pixel texture 96 pixels wide and high, and 48 is the middle of that, so
    // the sprite turns about its own centre.
    const Vector2 scaling{1.5f, 1.5f};
    const Vector2 centre{48.0f, 48.0f};
    for (auto _ : state) {
        sprite->begin();
        for (int i = 0; i < 100; ++i) {
            // Spreads the sprites over the back buffer: x runs from 0 to 693 without wrapping,
            // while y wraps at 500, so sprite 39 is at x 273 and y 7.
            const Vector2 at{static_cast<float>(i * 7 % 700), static_cast<float>(i * 13 % 500)};
            sprite->draw(bench.texture.get(), nullptr, &scaling, &centre, 0.3f, &at, 0xFFFFFFFF);
        }
        sprite->end();
        // One read-back per hundred sprites, inside the timed loop; its cost is therefore part of
        // the time per item.
        finish(*bench.device);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(spriteDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void quadDraws(benchmark::State& state) {
    Bench bench(typeOf(state), behaviourOf(state));
    if (!bench.device) {
        state.SkipWithError("device unavailable");
        return;
    }
    // Strip order: top left, top right, bottom left, bottom right. The corners are slightly askew,
    // so the quad is not a plain rectangle copy.
    const QuadVertex corners[4] = {{100, 100, 0, 1, 0x80FFFFFF, 0, 0},
                                   {164, 90, 0, 1, 0x80FFFFFF, 1, 0},
                                   {110, 164, 0, 1, 0x80FFFFFF, 0, 1},
                                   {170, 170, 0, 1, 0x80FFFFFF, 1, 1}};
    std::unique_ptr<VertexBuffer> buffer;
    bench.device->createVertexBuffer(sizeof corners, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED, buffer);
    void* data = nullptr;
    buffer->lock(0, 0, data, 0);
    std::memcpy(data, corners, sizeof corners);
    buffer->unlock();
    Device& device = *bench.device;
    device.setRenderState(RenderState::ALPHABLENDENABLE, 1);
    device.setRenderState(RenderState::SRCBLEND, D3DBLEND_SRCALPHA);
    // Additive blending: the source, weighted by its alpha, is added to what is there, so the
    // target has to be read as well as written.
    device.setRenderState(RenderState::DESTBLEND, D3DBLEND_ONE);
    // In the first stage the current colour is the vertex colour, so this argument takes alpha
    // from the corners and not from the texture.
    device.setTextureStageState(0, TextureStageState::ALPHAARG1, D3DTA_CURRENT);
    device.setTexture(0, bench.texture.get());
    device.setStreamSource(0, buffer.get(), sizeof(QuadVertex));
    device.setVertexShader(QUAD_FVF);
    // One scene spans all iterations, so opening and closing it stays outside the timed loop.
    device.beginScene();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Two triangles of a strip use all four corners, which makes one quad per call.
            device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        }
        finish(device);
    }
    device.endScene();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(quadDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void emptyFrames(benchmark::State& state) {
    Bench bench(typeOf(state), behaviourOf(state));
    if (!bench.device) {
        state.SkipWithError("device unavailable");
        return;
    }
    for (auto _ : state) {
        // Clears colour and depth but draws nothing, which leaves the fixed cost of a frame. No
        // read-back follows here, so work still queued after present is not waited for.
        bench.device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        bench.device->beginScene();
        bench.device->endScene();
        bench.device->present();
    }
}
BENCHMARK(emptyFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace platform::gfx::sdl
