// Whole game frames on each drawing path: the title menu, and the herb stage played (walking right
// through the map with attacks and the skill, so that enemies wake, hits flash and the banners
// show), each frame updated, drawn and presented in a hidden 800 × 600 window. The counters are the
// process's CPU time per frame, every thread included (a GL rasteriser's own threads too), at the
// median and the 99th percentile: the software device and GL (opengles2) in the same run.
#include "foundation/password_store.h"
#include "game/action/action_scene.h"
#include "game/action/herb_parts.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/menu/easy_menu_scene.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/input/input_word.h"
#include "graphics/scene/scene_manager.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef VESK_DATA_ROOT

namespace {

namespace gfx = platform::gfx;
using zolt::dxt::DirectGraphics;
using zolt::dxt::Scene;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

platform::window::LRESULT quietProcedure(platform::window::Window*, std::uint32_t, platform::window::WPARAM,
                                         platform::window::LPARAM) {
    return 0;
}

class HeldInput final : public zolt::dxt::event::InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return bits; }
    int bits = 0;
};

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The game's world around a scene: the build's data tree in a folder of its own, a hidden window
// with a device on the named driver, sound mixed offline, boxes recorded, the scene manager.
class GameWorld {
public:
    explicit GameWorld(const char* driver) {
        for (const char* extension : {"ztx", "zsf", "dat"}) {
            zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(VESK_DATA_KEY));
        }
        for (const char* folder : {"image", "sound", "data", "script"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / folder,
                                                      directory.path() / folder);
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::window::sdl::SdlWindowSystem::startVideo()) {
            failure = std::string("no SDL video: ") + SDL_GetError();
            return;
        }
        windows.registerClass({0, quietProcedure, u"GameFrameBenchmark"});
        window = windows.createWindow(
            {u"GameFrameBenchmark", u"benchmark", 0, 0, 0, WIDTH, HEIGHT, WIDTH, HEIGHT});
        direct3d = gfx::sdl::SdlGraphicsSystem().createDirect3D();
        if (!window || !direct3d) {
            failure = std::string("no window: ") + SDL_GetError();
            return;
        }
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = WIDTH;
        parameters.backBufferHeight = HEIGHT;
        parameters.backBufferFormat = gfx::D3DFMT_X8R8G8B8;
        parameters.deviceWindow = window;
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver, SDL_HINT_OVERRIDE);
        const gfx::Result created = direct3d->createDevice(
            gfx::DeviceType::HAL, window, gfx::D3DCREATE_HARDWARE_VERTEXPROCESSING, parameters, device);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (gfx::failed(created) || !device) {
            failure = std::string(driver) + " unavailable: " + SDL_GetError();
            device.reset();
            return;
        }
        sounds.createDevice(nullptr);
        manager.setDevice(device.get());
        manager.setSoundManager(&sounds);
        manager.setInput(&input);
        graphics = std::make_unique<DirectGraphics>(device.get());
    }
    ~GameWorld() {
        graphics.reset();
        device.reset();
        if (window) {
            windows.destroyWindow(window);
        }
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    bool ready() const { return graphics != nullptr; }
    std::string driverName() const { return static_cast<gfx::sdl::WindowDevice&>(*device).driverName(); }

    // One frame as the main loop runs it: input, update, clear, draw, present.
    void frame(Scene& scene, int heldBits) {
        input.bits = heldBits;
        input.update();
        scene.update(&input);
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device->beginScene();
        scene.draw(graphics.get());
        graphics->endFrame();
        device->endScene();
        device->present();
    }

    std::string failure;
    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<platform::audio::AudioSystem> audioBackend{audio};
    platform::midi::test::ScriptedMidi midi;
    platform::ScopedBackend<platform::midi::MidiSystem> midiBackend{midi};
    platform::window::sdl::SdlWindowSystem windows;
    platform::window::Window* window = nullptr;
    std::unique_ptr<gfx::Direct3D> direct3d;
    std::unique_ptr<gfx::Device> device;
    std::unique_ptr<DirectGraphics> graphics;
    zolt::sound::SoundManager sounds;
    zolt::dxt::SceneManager manager;
    vesk::GameSettings settings;
    HeldInput input;
};

// What a scene is asked for in each measured frame.
using Play = std::function<int(int frame)>;

void measureFrames(benchmark::State& state, GameWorld& world, Scene& scene, int warmUp, int frames,
                   const Play& play) {
    for (int frame = 0; frame < warmUp; ++frame) {
        world.frame(scene, 0);
    }
    std::vector<double> cpu;
    cpu.reserve(static_cast<std::size_t>(frames));
    for (auto _ : state) {
        double total = 0.0;
        for (int frame = 0; frame < frames; ++frame) {
            const double start = processSeconds();
            world.frame(scene, play(frame));
            cpu.push_back(processSeconds() - start);
            total += cpu.back();
        }
        state.SetIterationTime(total / frames);
    }
    state.SetLabel(world.driverName());
    state.counters["cpu_p50_ms"] = percentile(cpu, 0.5) * 1e3;
    state.counters["cpu_p99_ms"] = percentile(cpu, 0.99) * 1e3;
    state.counters["cpu_s_per_s_at_60fps"] = percentile(cpu, 0.5) * 60;
    state.counters["error_boxes"] = static_cast<double>(world.boxes.shown().size());
}

void BM_TitleFrame(benchmark::State& state, const char* driver) {
    GameWorld world(driver);
    if (!world.ready()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    vesk::menu::EasyMenuScene scene(&world.manager, &world.settings);
    scene.init();
    scene.bindInput(&world.input);
    if (!scene.create(nullptr, world.device.get())) {
        state.SkipWithError("the title did not load");
        return;
    }
    measureFrames(state, world, scene, 120, 600, [](int) { return 0; });
    scene.release();
}

// The stage after its fade-in: walking right through the map, attacking every few frames and
// calling the skill now and then, which wakes the enemies ahead and fills the screen with hits.
void BM_HerbStageFrame(benchmark::State& state, const char* driver) {
    GameWorld world(driver);
    if (!world.ready()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    vesk::action::data::PlayerData playerData;
    vesk::action::ActionSceneHerb scene(&world.manager, &world.settings, &playerData);
    scene.setParts(std::make_unique<vesk::action::HerbParts>());
    scene.init();
    scene.bindInput(&world.input);
    if (!scene.create(nullptr, world.device.get())) {
        state.SkipWithError("the stage did not load");
        return;
    }
    const int attack = world.settings.attackKey;
    const int skill = world.settings.skillKey;
    measureFrames(state, world, scene, 60, 900, [attack, skill](int frame) {
        int bits = zolt::dxt::event::INPUT_RIGHT;
        if (frame % 12 < 3) {
            bits |= attack;
        }
        if (frame % 180 < 4) {
            bits |= skill;
        }
        return bits;
    });
    scene.release();
}

BENCHMARK_CAPTURE(BM_TitleFrame, software, "software")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleFrame, opengles2, "opengles2")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerbStageFrame, software, "software")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerbStageFrame, opengles2, "opengles2")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

#endif
