// An adventure script ("dat" form, keyed as the content build keys it) read by the script reader and
// played by the adventure scene's interpreter for a few hundred frames, with the buttons pressed in
// turn, each frame drawn; the pictures it names are stand-ins, its sounds the content build's own.
#include "adventure/adventure_scene.h"
#include "graphics/draw/direct_graphics.h"
#include "graphics/input/input_repeat.h"
#include "graphics/scene/scene_manager.h"
#include "platform/system/test/manual_clock.h"
#include "sound/sound_manager.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

constexpr int frames = 300;

// The buttons as a player presses them: nothing, the next-page button, the complete button, both.
constexpr int buttonWords[] = {0, 0x10, 0x20, 0x30, 0};

class TurnedInput final : public zolt::dxt::event::InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return buttonWords[polls++ / 7 % std::size(buttonWords)]; }

private:
    int polls = 0;
};

zolt::sound::SoundManager& sounds() {
    static zolt::sound::SoundManager manager;
    static const bool created = manager.getDevice().create(nullptr);
    static_cast<void>(created);
    return manager;
}

void play(platform::gfx::test::RecordingDevice& device) {
    platform::system::test::ManualClock clock;
    platform::ScopedBackend<platform::system::Clock> installedClock{clock};
    zolt::dxt::SceneManager manager;
    manager.setSoundManager(&sounds());
    zolt::dxt::DirectGraphics graphics{&device};
    TurnedInput input;
    kova::adv::AdventureScene scene(&manager, u"script/fuzz.dat");
    scene.init();
    if (scene.create(nullptr, &device)) {
        for (int frame = 0; frame < frames && scene.getRequest() == zolt::dxt::Scene::REQUEST_STAY; ++frame) {
            scene.update(&input);
            clock.advance(16);
            device.clearDraws();
            scene.draw(&graphics);
        }
    }
    scene.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.useStandInPictures();
    world.linkData({"sound"});
    world.writeFile("script/fuzz.dat", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] { play(world.device()); });
    world.forgetRecords();
    return 0;
}
