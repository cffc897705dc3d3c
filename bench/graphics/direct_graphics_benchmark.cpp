// The cost of a frame drawn through the DirectGraphics draw context beside the same draws made
// straight through SDL on the same GL renderer (opengles2), back buffer and textures: sprites from a
// sheet of 64-pixel cells and additive quads. Also a frame of immediate and queued sprites and quads
// on the window's own device.
#include "foundation/trigonometrical_function_list.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/draw/texture.h"
#include "graphics/window/dx_frame.h"
#include "platform/gfx/sdl/sdl_device.h"
#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "tests/graphics/image_files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using zolt::dxt::DirectGraphics;
using zolt::dxt::material::Texture;
using zolt::util::TrigonometricalFunctionList;
namespace gfx = platform::gfx;

constexpr int BUFFER_WIDTH = 800;
constexpr int BUFFER_HEIGHT = 600;
constexpr int CELL = 64;
constexpr int SHEET_CELLS = 4; // a sheet of 4 × 4 cells
constexpr int SHEET_SIZE = CELL * SHEET_CELLS;
// The sheet's 16 cells. Both paths step through them in turn, so sprite 17 shows cell 1 again.
constexpr int FRAMES = SHEET_CELLS * SHEET_CELLS;
// Drawn in each compared frame whatever the sprite count, so at 100 sprites the quads outnumber
// the sprites, and at 2000 they are a small part of the frame.
constexpr int QUADS = 200;
// frameThroughSdl spells the same colour out by channel (0x10, 0x20, 0x30). Change both together,
// or every uncovered pixel counts as differing.
constexpr std::uint32_t BACKGROUND = 0xFF102030u;
// The highest framework-to-SDL ratio that still sets the within_15pc counter to 1. It is only
// reported: a higher ratio does not stop the run.
constexpr double ALLOWED_RATIO = 1.15;

// A renderer kind as the device is asked for it.
struct Tier {
    gfx::DeviceType type;
    std::uint32_t behaviour;
};

const Tier hardware{gfx::DeviceType::HAL, gfx::D3DCREATE_HARDWARE_VERTEXPROCESSING};

// The window class needs a procedure. This one answers 0 to every message, since the benchmark
// takes no input from its window.
platform::window::LRESULT quietProcedure(platform::window::Window*, std::uint32_t, platform::window::WPARAM,
                                         platform::window::LPARAM) {
    return 0;
}

// Soft discs, one colour per cell, so that sprites blend at their edges.
std::vector<std::uint32_t> sheetPixels() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SHEET_SIZE) * SHEET_SIZE);
    for (int y = 0; y < SHEET_SIZE; ++y) {
        for (int x = 0; x < SHEET_SIZE; ++x) {
            // Cells count along the rows: the pixel at (70, 130) is in column 1 of row 2, so its
            // cell is 2 * 4 + 1 = 9.
            const int cell = (y / CELL) * SHEET_CELLS + x / CELL;
            const int dx = x % CELL - CELL / 2;
            const int dy = y % CELL - CELL / 2;
            // Alpha falls with the squared distance from the cell's centre: 255 in the middle, 255
            // - 961 / 4 = 15 at 31 pixels out, and 0 after clamping at 32. Each disc thus ends
            // inside its own cell.
            const int alpha = std::clamp(255 - (dx * dx + dy * dy) / 4, 0, 255);
            // Red rises and green falls with the cell number. For the last cell, 15, they are 48 +
            // 180 = 228 and 240 - 150 = 90, so neither leaves its byte and spills into the next
            // channel.
            const auto colour = static_cast<std::uint32_t>(0x30 + cell * 12) << 16 |
                                static_cast<std::uint32_t>(0xF0 - cell * 10) << 8 | 0x80u;
            pixels[static_cast<std::size_t>(y) * SHEET_SIZE + x] =
                static_cast<std::uint32_t>(alpha) << 24 | colour;
        }
    }
    return pixels;
}

// A yellowish glow for additive blending, where black adds nothing. The brightness sits in the
// colour channels, from 160 at the centre to 0 in the corners, while alpha stays 255 throughout.
// Halfway along the left edge it is still 160 - 1024 / 7 = 14, so a faint border remains there.
std::vector<std::uint32_t> glowPixels() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(CELL) * CELL);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            const int dx = x - CELL / 2;
            const int dy = y - CELL / 2;
            const auto level = static_cast<std::uint32_t>(std::clamp(160 - (dx * dx + dy * dy) / 7, 0, 160));
            pixels[static_cast<std::size_t>(y) * CELL + x] =
                0xFF000000u | level << 16 | level << 8 | level / 2;
        }
    }
    return pixels;
}

// The sheet is loaded from a file, as the game loads its sprite sheets, to be divided into cells.
bool writeSheet(const std::filesystem::path& path) {
    const std::string png = zolt::dxt::test::makePng(SHEET_SIZE, SHEET_SIZE, sheetPixels());
    std::ofstream file(path, std::ios::binary);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened leaves the stream in a failed state, which makes the result
    // false and stops the setup in loadTextures.
    return static_cast<bool>(file);
}

struct Place {
    int x;
    int y;
};

// The place depends on the index alone, so both paths draw sprite i at the same spot. The
// remainders keep x in 0 to 736 and y in 0 to 536, where a whole cell fits in the buffer: sprite
// 20 is at (740 % 737, 1060 % 537) = (3, 523).
Place spriteAt(int index) {
    return {(index * 37) % (BUFFER_WIDTH - CELL + 1), (index * 53) % (BUFFER_HEIGHT - CELL + 1)};
}

// Gives the point a quad is turned about, x from 8 to 679 and y from 8 to 479. A corner lies at
// most about 91 pixels from that point, so no quad reaches the right or bottom edge, but a turned
// one may cross the left or top.
Place quadAt(int index) {
    return {8 + (index * 41) % (BUFFER_WIDTH - 2 * CELL), 8 + (index * 29) % (BUFFER_HEIGHT - 2 * CELL)};
}

// Successive quads turn by 7 more, wrapped to stay within 0 to 359: quad 52 gets 364 % 360 = 4.
int quadAngle(int index) {
    return (index * 7) % 360;
}

// A hidden 800 × 600 window with a device of one tier, its draw context, a sprite sheet and a glow
// texture, and the SDL objects behind them for the draws made straight through SDL.
class FrameBench {
public:
    // Each step needs the ones before it. A failing step leaves its reason in failure and returns
    // before graphics is made, which is how ready() tells a usable bench from a broken one.
    explicit FrameBench(const Tier& tier) {
        // The last argument, 0, keeps a driver already set in the environment, so a run can still
        // be pointed at a real window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::window::sdl::SdlWindowSystem::startVideo()) {
            failure = std::string("no SDL video: ") + SDL_GetError();
            return;
        }
        windows.registerClass({0, quietProcedure, u"DirectGraphicsBenchmark"});
        window = windows.createWindow({u"DirectGraphicsBenchmark", u"benchmark", 0, 0, 0, BUFFER_WIDTH,
                                       BUFFER_HEIGHT, BUFFER_WIDTH, BUFFER_HEIGHT});
        direct3d = gfx::sdl::SdlGraphicsSystem().createDirect3D();
        // The draws straight through SDL need the GL renderer, whatever the machine would choose.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
        if (!window || !direct3d) {
            failure = std::string("no window: ") + SDL_GetError();
            return;
        }
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = BUFFER_WIDTH;
        parameters.backBufferHeight = BUFFER_HEIGHT;
        parameters.backBufferFormat = gfx::D3DFMT_X8R8G8B8;
        parameters.deviceWindow = window;
        const gfx::Result created =
            direct3d->createDevice(tier.type, window, tier.behaviour, parameters, device);
        // Taken back before the result is looked at, so that a refused device does not leave the
        // override in force for later renderers.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (gfx::failed(created)) {
            failure = std::string("renderer unavailable: ") + SDL_GetError();
            device.reset();
            return;
        }
        if (!loadTextures()) {
            device.reset();
            return;
        }
        graphics = std::make_unique<DirectGraphics>(device.get());
        // This cast and those below are unchecked. They rely on the device, its back buffer and
        // its textures all being the SDL kind, as created through SdlGraphicsSystem above.
        sdlDevice = static_cast<gfx::sdl::WindowDevice*>(device.get());
        renderer = SDL_GetRenderer(platform::window::sdl::SdlWindow::of(window)->sdlWindow());
        gfx::Surface* buffer = nullptr;
        device->getBackBuffer(0, buffer);
        // The back buffer is itself a texture. Drawing into it through SDL gives both paths the
        // same target, and lets readBackBuffer fetch either picture.
        backBuffer = static_cast<gfx::sdl::SdlBackBuffer*>(buffer)->texture();
        sheetTexture = static_cast<gfx::sdl::SdlTexture*>(sheet->getTexture())->texture();
        // Additive quads take their alpha from the vertices: the device draws them from the glow's
        // opaque twin, and so do the SDL draws.
        glowTexture = static_cast<gfx::sdl::SdlTexture*>(glow->getTexture())->opaqueTwin();
    }
    // The order matters: the draw context and the textures were made on the device, and the device
    // on the window. Left to the members' own destruction, which runs in reverse order of
    // declaration, the window system would go before the device.
    ~FrameBench() {
        graphics.reset();
        sheet.reset();
        glow.reset();
        device.reset();
        if (window) {
            windows.destroyWindow(window);
        }
    }
    FrameBench(const FrameBench&) = delete;
    FrameBench& operator=(const FrameBench&) = delete;

    bool ready() const { return graphics != nullptr; }

    std::string failure;
    std::unique_ptr<gfx::Device> device;
    gfx::sdl::WindowDevice* sdlDevice = nullptr;
    std::unique_ptr<DirectGraphics> graphics;
    std::unique_ptr<Texture> sheet;
    std::unique_ptr<Texture> glow;
    // This renderer and the three textures below are borrowed from the window, the device and the
    // framework textures. The destructor does not destroy them, and they must not be used once
    // their owners are reset.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    SDL_Texture* sheetTexture = nullptr;
    SDL_Texture* glowTexture = nullptr;

private:
    bool loadTextures() {
        // The process id in the name keeps two runs at the same time from overwriting each other's
        // sheet.
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("direct_graphics_benchmark_" + std::to_string(getpid()) + ".png");
        if (!writeSheet(path)) {
            failure = std::string("sprite sheet not written: ") + SDL_GetError();
            return false;
        }
        const std::string name = path.string();
        sheet = std::make_unique<Texture>();
        sheet->loadDivided(std::u16string(name.begin(), name.end()).c_str(), *device, CELL, CELL, FRAMES);
        std::filesystem::remove(path);
        glow = std::make_unique<Texture>();
        const std::vector<std::uint32_t> pixels = glowPixels();
        glow->createFromPixels(CELL, CELL, *device, pixels.data());
        return true;
    }

    platform::window::sdl::SdlWindowSystem windows;
    platform::window::Window* window = nullptr;
    std::unique_ptr<gfx::Direct3D> direct3d;
};

// Waits until the renderer has drawn everything queued so far: one pixel of the back buffer is read.
void waitForRenderer(SDL_Renderer* renderer) {
    const SDL_Rect pixel{0, 0, 1, 1};
    std::uint32_t value = 0;
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    benchmark::DoNotOptimize(value);
}

// Draws the sprites, then the quads over them, in the same order as frameThroughSdl; the blended
// result depends on that order. The wait at the end is part of the timed frame, so the wall-clock
// time includes the drawing itself and not just the calls that ask for it.
void frameThroughFramework(FrameBench& bench, int sprites) {
    gfx::Device& device = *bench.device;
    DirectGraphics& graphics = *bench.graphics;
    Texture& sheet = *bench.sheet;
    device.clear(gfx::D3DCLEAR_TARGET, BACKGROUND, 1.0f, 0);
    device.beginScene();
    graphics.startSprite();
    // The sheet's current cell outlasts a frame, and 100 sprites advance it by a number that is no
    // multiple of 16. The SDL path starts at cell 0 each time, so the pictures can match only if
    // this loop starts there too.
    sheet.advanceFrame(-1);
    for (int i = 0; i < sprites; ++i) {
        const Place at = spriteAt(i);
        graphics.drawTexture(&sheet, at.x, at.y);
        sheet.advanceFrame(1);
    }
    graphics.endSprite();
    for (int i = 0; i < QUADS; ++i) {
        const Place at = quadAt(i);
        graphics.queueQuad(bench.glow.get(), quadAngle(i), at.x, at.y, 1.0f, zolt::dxt::BLEND_ADD);
    }
    // The quads are only queued until here, so the flush has to come before the scene ends.
    graphics.flushQuads();
    device.endScene();
    device.present();
    waitForRenderer(bench.renderer);
}

// The glow as two triangles, with the corners the framework's quads have (the cell from (1, 1) to
// (64, 64), turned about the quad's position).
void drawQuadThroughSdl(SDL_Renderer* renderer, SDL_Texture* texture, Place at, int angle) {
    const float sine = TrigonometricalFunctionList::getSin(angle);
    const float cosine = TrigonometricalFunctionList::getCos(angle);
    // Each row is x, y, u, v. The order is top left, top right, bottom left, bottom right, which
    // the triangles below rely on.
    const float corners[4][4] = {{1, 1, 0, 0}, {CELL, 1, 1, 0}, {1, CELL, 0, 1}, {CELL, CELL, 1, 1}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0];
        const float py = corners[i][1];
        // A plain rotation about the quad's position with y pointing down. At a quarter turn the
        // corner (64, 1) lands at (-1, 64) from that position.
        quad[i] = {{static_cast<float>(at.x) + cosine * px - sine * py,
                    static_cast<float>(at.y) + sine * px + cosine * py},
                   {255, 255, 255, 255},
                   {corners[i][2], corners[i][3]}};
    }
    // The two triangles share the diagonal between corners 1 and 2. Without an index list, SDL
    // takes the six vertices in order.
    const SDL_Vertex triangles[6] = {quad[0], quad[1], quad[2], quad[1], quad[2], quad[3]};
    SDL_RenderGeometry(renderer, texture, triangles, 6, nullptr, 0);
}

void frameThroughSdl(FrameBench& bench, int sprites) {
    SDL_Renderer* renderer = bench.renderer;
    SDL_SetRenderTarget(renderer, bench.backBuffer);
    // The fill must replace the last frame's pixels, not blend with them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0x10, 0x20, 0x30, 0xFF);
    SDL_RenderFillRect(renderer, nullptr);
    // Modulation, blend mode and scale mode belong to the texture, and the framework draws with
    // the same textures. They are therefore set in every frame instead of once, so that nothing
    // the other path left behind shows here.
    SDL_SetTextureColorMod(bench.sheetTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(bench.sheetTexture, 255);
    SDL_SetTextureBlendMode(bench.sheetTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(bench.sheetTexture, SDL_ScaleModeLinear);
    for (int i = 0; i < sprites; ++i) {
        const Place at = spriteAt(i);
        const int frame = i % FRAMES;
        // Frame 6 is column 2 of row 1, so its cell starts at (128, 64).
        const SDL_Rect cell{(frame % SHEET_CELLS) * CELL, (frame / SHEET_CELLS) * CELL, CELL, CELL};
        const SDL_FRect target{static_cast<float>(at.x), static_cast<float>(at.y), CELL, CELL};
        SDL_RenderCopyExF(renderer, bench.sheetTexture, &cell, &target, 0.0, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(bench.glowTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(bench.glowTexture, 255);
    SDL_SetTextureBlendMode(bench.glowTexture, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(bench.glowTexture, SDL_ScaleModeLinear);
    for (int i = 0; i < QUADS; ++i) {
        drawQuadThroughSdl(renderer, bench.glowTexture, quadAt(i), quadAngle(i));
    }
    // A null target is the window itself. The finished back buffer is copied there, since
    // presenting shows the window and not the texture.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, bench.backBuffer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // The wait reads from the current target, so the back buffer is made the target again first.
    // It also stays the target for whatever draws next.
    SDL_SetRenderTarget(renderer, bench.backBuffer);
    waitForRenderer(renderer);
}

gfx::PixelBuffer backBufferPixels(FrameBench& bench) {
    gfx::PixelBuffer pixels(BUFFER_WIDTH, BUFFER_HEIGHT);
    bench.sdlDevice->readBackBuffer(pixels);
    return pixels;
}

// Pixels of the two paths' frames whose colours differ by more than a rounding step.
int differingPixels(FrameBench& bench, int sprites) {
    // Both paths draw into one back buffer, so the framework's picture must be copied out before
    // the SDL frame overwrites it.
    frameThroughFramework(bench, sprites);
    const gfx::PixelBuffer framework = backBufferPixels(bench);
    frameThroughSdl(bench, sprites);
    const gfx::PixelBuffer direct = backBufferPixels(bench);
    int differing = 0;
    for (std::size_t i = 0; i < framework.pixels().size(); ++i) {
        const std::uint32_t a = framework.pixels()[i];
        const std::uint32_t b = direct.pixels()[i];
        for (int shift : {16, 8, 0}) {
            // Alpha is not compared. A channel may be off by up to 2, so 0x80 against 0x82 passes
            // and 0x80 against 0x83 counts; the break counts a pixel once however many of its
            // channels differ.
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

// The wall-clock time a frame takes, and the time the drawing thread itself spent on it (what the
// draw calls cost, without the renderer's own threads).
struct FrameTime {
    double wall = 0.0;
    double thread = 0.0;
};

// CPU seconds of the calling thread alone. Time it spends blocked, such as waiting for the
// renderer, does not count, nor does work on other threads.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FrameTime timeOf(void (*frame)(FrameBench&, int), FrameBench& bench, int sprites) {
    const double threadStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    frame(bench, sprites);
    // Braces evaluate from left to right, so the wall clock stops before the thread clock is read.
    // The thread's interval encloses the wall-clock one by a hair at both ends.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadSeconds() - threadStart};
}

// The member pointer picks which of the two times to rank. The values are copied because
// nth_element reorders them. For an even count the upper of the two middle values is taken, the
// third smallest of four, and no frames give 0.
double median(const std::vector<FrameTime>& times, double FrameTime::*part) {
    std::vector<double> values;
    values.reserve(times.size());
    for (const FrameTime& time : times) {
        values.push_back(time.*part);
    }
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Each iteration draws one frame each way, in turns, so that both see the same machine; the counters
// are the frames' median times (wall clock and the drawing thread's own), the framework's wall-clock
// time as a multiple of SDL's, and how many pixels of the two paths' pictures differ.
void BM_FrameBesideSdl(benchmark::State& state, const Tier* tier) {
    FrameBench bench(*tier);
    if (!bench.ready()) {
        state.SkipWithError(bench.failure.c_str());
        return;
    }
    const int sprites = static_cast<int>(state.range(0));
    state.SetLabel(bench.sdlDevice->driverName());
    // Runs before the timed loop, so the comparison and its read-backs stay out of the figures. It
    // also draws one frame each way before anything is measured.
    const int differing = differingPixels(bench, sprites);
    std::vector<FrameTime> framework;
    std::vector<FrameTime> direct;
    for (auto _ : state) {
        // Both lists grow by one per iteration, so the size's parity swaps the order: the
        // framework goes first in iterations 0, 2, 4 and SDL in 1, 3, 5.
        const bool frameworkFirst = framework.size() % 2 == 0;
        if (frameworkFirst) {
            framework.push_back(timeOf(frameThroughFramework, bench, sprites));
        }
        direct.push_back(timeOf(frameThroughSdl, bench, sprites));
        if (!frameworkFirst) {
            framework.push_back(timeOf(frameThroughFramework, bench, sprites));
        }
        // The benchmark's own time is the sum of both frames, so the minimum time set below covers
        // the pair. The separate costs are in the counters.
        state.SetIterationTime(framework.back().wall + direct.back().wall);
    }
    const double frameworkTime = median(framework, &FrameTime::wall);
    const double directTime = median(direct, &FrameTime::wall);
    // A zero SDL median, as when nothing was measured, gives 0 instead of a division by zero.
    const double ratio = directTime > 0.0 ? frameworkTime / directTime : 0.0;
    state.counters["framework_ms"] = frameworkTime * 1e3;
    state.counters["sdl_ms"] = directTime * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["framework_cpu_ms"] = median(framework, &FrameTime::thread) * 1e3;
    state.counters["sdl_cpu_ms"] = median(direct, &FrameTime::thread) * 1e3;
    state.counters["differing_px"] = differing;
    state.counters["within_15pc"] = ratio <= ALLOWED_RATIO ? 1 : 0;
}
// The arguments are sprite counts. The tier is passed by address, which works because it is a
// constant that lives as long as the program.
BENCHMARK_CAPTURE(BM_FrameBesideSdl, opengles2, &hardware)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// Three batches, each finished before the next starts, so queued sprites lie over immediate ones
// and quads over both. The remainders 768 and 568 are 800 - 32 and 600 - 32, which keeps an
// unturned 32-pixel cell inside an 800 × 600 picture.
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

// Unlike the comparison above, no pixel is read back here, so an iteration ends when present
// returns, whether or not the renderer has finished drawing.
void BM_DrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    zolt::dxt::DXFrame frame(false);
    frame.setDefaultSize();
    frame.createWindow();
    zolt::dxt::Renderer* renderer = frame.getRenderer();
    gfx::Device* device = renderer->getDevice();
    if (!device) {
        state.SkipWithError("no graphics device");
        return;
    }
    if (auto* sdlDevice = dynamic_cast<gfx::sdl::WindowDevice*>(device)) {
        state.SetLabel(sdlDevice->driverName());
    }
    Texture cell;
    // An alpha of 0xC0, about three quarters, makes the cell translucent, so overlapping sprites
    // have to be blended.
    const std::vector<std::uint32_t> pixels(32 * 32, 0xC0FFA040u);
    cell.createFromPixels(32, 32, *device, pixels.data());
    DirectGraphics& graphics = *renderer->getGraphics();
    for (auto _ : state) {
        device->clear(gfx::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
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
