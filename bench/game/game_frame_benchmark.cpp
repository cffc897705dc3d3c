// Whole game frames as the frame loop makes them (the input, the scene's update, then clear, the
// scene's draw and present) on each tier of graphics device the platform offers: the title menu, the
// herb stage at its busiest (the enemies of its most crowded map all awake and on screen, attacks
// that hit them, the skill, the banners) and its pause screen. A frame's cost is the CPU time of the whole
// process, so that the threads a renderer draws on count too; the counters are its median and 99th
// percentile.
//
// The scenes load the build folder's data tree; the sound plays into the offline mixer, so that no
// mixing thread runs beside the frames. Run with SDL_VIDEODRIVER=x11 (and a DISPLAY) to draw into a
// real window instead of the offscreen one; with GAME_FRAME_SHOTS=<folder>, the last frame of each
// benchmark is kept there as a BMP picture, to see what was measured.
#include "foundation/password_store.h"
#include "game/action/action_scene.h"
#include "game/action/herb_parts.h"
#include "game/action/player_data.h"
#include "game/app/game_settings.h"
#include "game/menu/easy_menu_scene.h"
#include "game/objects/enemy.h"
#include "game/objects/object_manager.h"
#include "game/objects/player.h"
#include "game/stage/map.h"
#include "game/stage/map_layer.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/scene/scene_manager.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/sdl/sdl_graphics_system.h"
#include "platform/gfx/sdl/window_device.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/unicode.h"
#include "platform/window/sdl/sdl_window_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"
#include "tests/scoped_render_driver.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef VESK_DATA_ROOT

namespace {

namespace gfx = platform::gfx;
namespace obj = vesk::action::obj;
using vesk::action::ActionSceneHerb;

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int TITLE_FADE_FRAMES = 86;
constexpr int STAGE_FADE_FRAMES = 51;
constexpr int ATTACK_PERIOD = 8; // a press of the attack button every 8 frames
constexpr int SKILL_PERIOD = 40; // and of the skill button every 40

// A device tier as the renderer asks for it, fastest first, and the SDL render driver named for it
// (none: the path the machine is given, the software device where the only GL is a software one).
struct Tier {
    const char* name;
    gfx::DeviceType type;
    std::uint32_t behaviour;
    const char* renderDriver = nullptr;
};

const Tier hardware{"hal_hardware", gfx::DeviceType::HAL, gfx::D3DCREATE_HARDWARE_VERTEXPROCESSING};
const Tier hardwareOnGl{"hal_hardware_gl", gfx::DeviceType::HAL, gfx::D3DCREATE_HARDWARE_VERTEXPROCESSING,
                        "opengles2"};
const Tier softwareVertices{"hal_software_vertices", gfx::DeviceType::HAL,
                            gfx::D3DCREATE_SOFTWARE_VERTEXPROCESSING};
const Tier reference{"reference", gfx::DeviceType::REF, gfx::D3DCREATE_SOFTWARE_VERTEXPROCESSING};

platform::window::LRESULT quietProcedure(platform::window::Window*, std::uint32_t, platform::window::WPARAM,
                                         platform::window::LPARAM) {
    return 0;
}

// The buttons the benchmark holds down in a frame.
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

// The world a game frame needs: a working folder that links the build folder's data tree (so the
// default settings are read and nothing is written), the data key, error boxes recorded, the offline
// mixer and MIDI, a hidden 800 × 600 window with a device of one tier and the draw context on it, a
// scene manager, the settings and the held buttons.
class GameWorld {
public:
    explicit GameWorld(const Tier& tier) : tierName(tier.name) {
        for (const char* folder : {"image", "sound", "data", "script"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(VESK_DATA_ROOT) / folder,
                                                      directory.path() / folder);
        }
        for (const char* extension : {"ztx", "zsf", "dat"}) {
            zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(VESK_DATA_KEY));
        }
        if (!createDevice(tier)) {
            return;
        }
        sounds = std::make_unique<zolt::sound::SoundManager>();
        sounds->createDevice(nullptr);
        settings = std::make_unique<vesk::GameSettings>();
        graphics = std::make_unique<zolt::dxt::DirectGraphics>(device.get());
        manager.setDevice(device.get());
        manager.setSoundManager(sounds.get());
        manager.setInput(&input);
        auto* windowDevice = dynamic_cast<gfx::sdl::WindowDevice*>(device.get());
        driver = windowDevice ? windowDevice->driverName() : "device";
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

    bool ready() const { return graphics != nullptr && failure.empty(); }

    // The message boxes the scenes have shown, as a failure text; empty when there were none.
    std::string shownBoxes() const {
        std::string text;
        for (const auto& box : boxes.shown()) {
            text += platform::toUtf8(box.caption) + ": " + platform::toUtf8(box.text) + "; ";
        }
        return text;
    }

    // One frame as the frame loop makes it, with the buttons held, and the renderer waited for.
    void frame(zolt::dxt::Scene& scene, int heldBits) {
        input.bits = heldBits;
        input.update();
        scene.update(&input);
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        if (gfx::succeeded(device->beginScene())) {
            scene.draw(graphics.get());
            graphics->endFrame();
            device->endScene();
        }
        device->present();
        waitForRenderer();
    }

    // The back buffer as a BMP picture in the GAME_FRAME_SHOTS folder, when that is set, named after
    // the scene, the tier and the driver that drew it ("title_reference_software.bmp").
    void keepShot(const std::string& scene) {
        const char* folder = std::getenv("GAME_FRAME_SHOTS");
        auto* windowDevice = dynamic_cast<gfx::sdl::WindowDevice*>(device.get());
        if (folder == nullptr || windowDevice == nullptr) {
            return;
        }
        gfx::PixelBuffer pixels(SCREEN_WIDTH, SCREEN_HEIGHT);
        windowDevice->readBackBuffer(pixels);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels().data(), SCREEN_WIDTH, SCREEN_HEIGHT, 32,
                                               pixels.pitch(), SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            const std::string path =
                (std::filesystem::path(folder) / (scene + "_" + tierName + "_" + driver + ".bmp")).string();
            SDL_SaveBMP(surface, path.c_str());
            SDL_FreeSurface(surface);
        }
    }

    std::string failure;
    std::string tierName;
    std::string driver;
    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<platform::audio::AudioSystem> audioBackend{audio};
    platform::midi::test::ScriptedMidi midi;
    platform::ScopedBackend<platform::midi::MidiSystem> midiBackend{midi};
    std::unique_ptr<gfx::Device> device;
    std::unique_ptr<zolt::dxt::DirectGraphics> graphics;
    std::unique_ptr<zolt::sound::SoundManager> sounds;
    std::unique_ptr<vesk::GameSettings> settings;
    zolt::dxt::SceneManager manager;
    HeldInput input;

private:
    // The device as the game's renderer sets it up: a windowed 800 × 600 back buffer with a depth
    // buffer, depth testing on, the whole buffer as the viewport.
    bool createDevice(const Tier& tier) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::window::sdl::SdlWindowSystem::startVideo()) {
            failure = std::string("no SDL video: ") + SDL_GetError();
            return false;
        }
        windows.registerClass({0, quietProcedure, u"GameFrameBenchmark"});
        window = windows.createWindow({u"GameFrameBenchmark", u"benchmark", 0, 0, 0, SCREEN_WIDTH,
                                       SCREEN_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT});
        direct3d = gfx::sdl::SdlGraphicsSystem().createDirect3D();
        if (!window || !direct3d) {
            failure = std::string("no window: ") + SDL_GetError();
            return false;
        }
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = SCREEN_WIDTH;
        parameters.backBufferHeight = SCREEN_HEIGHT;
        parameters.backBufferFormat = gfx::D3DFMT_X8R8G8B8;
        parameters.backBufferCount = 1;
        parameters.swapEffect = gfx::D3DSWAPEFFECT_DISCARD;
        parameters.deviceWindow = window;
        parameters.windowed = true;
        parameters.enableAutoDepthStencil = true;
        parameters.autoDepthStencilFormat = gfx::D3DFMT_D16;
        if (gfx::failed(direct3d->createDevice(tier.type, window, tier.behaviour, parameters, device)) ||
            !device) {
            failure = std::string("device tier unavailable: ") + SDL_GetError();
            device.reset();
            return false;
        }
        device->setRenderState(gfx::RenderState::ZENABLE, gfx::D3DZB_TRUE);
        device->setRenderState(gfx::RenderState::ZWRITEENABLE, 1);
        device->setViewport({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0.0f, 1.0f});
        device->reset(parameters);
        return true;
    }

    // Reads one pixel, so that every draw queued so far is done before the frame's time is taken.
    void waitForRenderer() const {
        SDL_Renderer* renderer = SDL_GetRenderer(platform::window::sdl::SdlWindow::of(window)->sdlWindow());
        if (renderer == nullptr) {
            return;
        }
        const SDL_Rect pixel{0, 0, 1, 1};
        std::uint32_t value = 0;
        SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        benchmark::DoNotOptimize(value);
    }

    platform::window::sdl::SdlWindowSystem windows;
    platform::window::Window* window = nullptr;
    std::unique_ptr<gfx::Direct3D> direct3d;
};

// Times each frame in the process's CPU time and its wall-clock time; the benchmark's own time is the
// CPU time, and the counters are the frames' median and 99th percentile.
class FrameTimes {
public:
    template <typename Frame> void time(benchmark::State& state, Frame&& frame) {
        const double cpuStart = processSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        frame();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu.push_back(processSeconds() - cpuStart);
        walls.push_back(wall);
        state.SetIterationTime(cpu.back());
    }

    void report(benchmark::State& state, const std::string& driver) const {
        state.SetLabel(driver);
        state.counters["cpu_p50_ms"] = percentile(cpu, 0.50) * 1e3;
        state.counters["cpu_p99_ms"] = percentile(cpu, 0.99) * 1e3;
        state.counters["wall_p50_ms"] = percentile(walls, 0.50) * 1e3;
        // The CPU-seconds per second the frames would cost at the game's 60 frames a second.
        state.counters["cpu_s_per_s_at_60fps"] = percentile(cpu, 0.50) * 60.0;
    }

private:
    std::vector<double> cpu;
    std::vector<double> walls;
};

// The title menu after its fade-in, with nothing pressed.
void BM_TitleFrame(benchmark::State& state, const Tier* tier) {
    const vesk::testing::ScopedRenderDriver driver(tier->renderDriver);
    GameWorld world(*tier);
    if (!world.ready()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    auto owned = std::make_unique<vesk::menu::EasyMenuScene>(&world.manager, world.settings.get());
    vesk::menu::EasyMenuScene& title = *owned;
    world.manager.addScene(2, std::move(owned));
    world.manager.first();
    for (int i = 0; i < TITLE_FADE_FRAMES; ++i) {
        world.frame(title, 0);
    }
    if (title.getPhase() != vesk::menu::EasyMenuScene::PHASE_MENU || !world.shownBoxes().empty()) {
        state.SkipWithError(("the title did not open: " + world.shownBoxes()).c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        times.time(state, [&] { world.frame(title, 0); });
    }
    times.report(state, world.driver);
    world.keepShot("title");
}

// The enemy ids of the stage's most crowded map, one per enemy.
std::vector<std::int32_t> mostCrowdedMapEnemies(const vesk::action::stage::StageData& stage) {
    std::vector<std::int32_t> most;
    for (std::size_t index = 0; index < stage.mapCount(); ++index) {
        const auto* layer = stage.mapAt(index)->getLayer(vesk::action::stage::LayerKind::enemy);
        std::vector<std::int32_t> ids;
        for (std::int32_t col = 0; layer && col < layer->getCols(); ++col) {
            for (std::int32_t row = 0; row < layer->getRows(); ++row) {
                if (const std::int32_t id = layer->cell(col, row); id != 0) {
                    ids.push_back(id);
                }
            }
        }
        if (ids.size() > most.size()) {
            most = std::move(ids);
        }
    }
    return most;
}

// Keeps the herb stage at its busiest between frames: the crowded map's enemies spread over the
// screen above the player (those beaten come again), the player's life and skill full, the
// mission banner started again whenever both banners are done.
class BusyStage {
public:
    explicit BusyStage(ActionSceneHerb& scene)
        : scene(scene), manager(*scene.getObjects()->getManager()),
          enemies(mostCrowdedMapEnemies(*scene.getStage())) {}

    void keepBusy() {
        obj::Player& player = *manager.getPlayer();
        player.life = player.maxLife;
        player.skill = player.maxSkill;
        const auto awake =
            static_cast<std::size_t>(manager.activeEnemies.size() + manager.dormantEnemies.size());
        const obj::Camera& camera = *manager.camera;
        for (std::size_t i = awake; i < enemies.size(); ++i) {
            const auto spread = static_cast<std::int32_t>((i * (SCREEN_WIDTH - 160)) / enemies.size());
            scene.getObjects()->spawnEnemy(enemies[i], camera.x + 80 + spread, player.y - 40);
        }
        if (scene.getMissionBanner()->isIdle() && scene.getStartBanner()->isIdle()) {
            scene.getMissionBanner()->start();
        }
    }

    std::size_t enemyCount() const { return enemies.size(); }

private:
    ActionSceneHerb& scene;
    obj::ObjectManager& manager;
    std::vector<std::int32_t> enemies;
};

// The buttons of the frame: the attack pressed every few frames, the skill now and then.
int fightingButtons(int frame, const vesk::GameSettings& settings) {
    if (frame % SKILL_PERIOD == SKILL_PERIOD / 2) {
        return settings.skillKey;
    }
    return frame % ATTACK_PERIOD < ATTACK_PERIOD / 2 ? settings.attackKey : 0;
}

// The herb stage on a device of one tier, made as the scene manager makes it and faded in; the
// benchmark is skipped when it cannot be made.
class StageRun {
public:
    StageRun(benchmark::State& state, const Tier& tier) : driver(tier.renderDriver), world(tier) {
        if (!world.ready()) {
            state.SkipWithError(world.failure.c_str());
            return;
        }
        auto made = std::make_unique<ActionSceneHerb>(&world.manager, world.settings.get(), &playerData);
        made->setParts(std::make_unique<vesk::action::HerbParts>());
        made->init();
        made->bindInput(&world.input);
        if (!made->create(nullptr, world.device.get())) {
            state.SkipWithError(("the stage was not created: " + world.shownBoxes()).c_str());
            return;
        }
        for (int i = 0; i < STAGE_FADE_FRAMES; ++i) {
            world.frame(*made, 0);
        }
        scene = std::move(made);
    }

    bool ready() const { return scene != nullptr; }

    // Times one frame for each iteration, with the buttons nextButtons gives before it (untimed);
    // then reports, and keeps the last frame under the shot's name.
    template <typename NextButtons>
    void measure(benchmark::State& state, const std::string& shot, NextButtons nextButtons) {
        FrameTimes times;
        for (auto _ : state) {
            const int buttons = nextButtons();
            times.time(state, [&] { world.frame(*scene, buttons); });
        }
        if (!world.shownBoxes().empty()) {
            state.SkipWithError(world.shownBoxes().c_str());
        }
        times.report(state, world.driver);
        world.keepShot(shot);
    }

    const vesk::testing::ScopedRenderDriver driver;
    GameWorld world;
    vesk::action::data::PlayerData playerData;
    std::unique_ptr<ActionSceneHerb> scene;
};

void BM_StageBusiestFrame(benchmark::State& state, const Tier* tier) {
    StageRun run(state, *tier);
    if (!run.ready()) {
        return;
    }
    BusyStage busy(*run.scene);
    int frame = 0;
    run.measure(state, "stage", [&] {
        busy.keepBusy();
        return fightingButtons(frame++, *run.world.settings);
    });
    state.counters["enemies"] = static_cast<double>(busy.enemyCount());
}

// The pause screen over the stage at its start: the play area dimmed, the pause pictures over it.
void BM_StagePausedFrame(benchmark::State& state, const Tier* tier) {
    StageRun run(state, *tier);
    if (!run.ready()) {
        return;
    }
    run.world.frame(*run.scene, run.world.settings->pauseKey);
    if ((run.scene->getPhase() & vesk::action::PHASE_PAUSE) == 0) {
        state.SkipWithError("the pause key did not pause the stage");
        return;
    }
    run.measure(state, "paused", [] { return 0; });
}

// The tiers side by side (hardware as the machine gives it and on GL, then software vertex
// processing, then the reference device), each over the same frames: five seconds of the game.
constexpr int MEASURED_FRAMES = 300;

void onEachTier(void (*frames)(benchmark::State&, const Tier*), const char* name) {
    for (const Tier* tier : {&hardware, &hardwareOnGl, &softwareVertices, &reference}) {
        benchmark::RegisterBenchmark((std::string(name) + "/" + tier->name).c_str(), frames, tier)
            ->Iterations(MEASURED_FRAMES)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

const bool registered = [] {
    onEachTier(BM_TitleFrame, "BM_TitleFrame");
    onEachTier(BM_StageBusiestFrame, "BM_StageBusiestFrame");
    onEachTier(BM_StagePausedFrame, "BM_StagePausedFrame");
    return true;
}();

} // namespace

#endif
