// The world of the menu scenes' tests: a working directory holding every picture and sound the
// scenes load (one-colour pictures of the real sizes, packed with a test key), the recording graphics
// device, the offline mixer with a sound manager, a manual clock, recorded message boxes, a scene
// manager and the settings record, and an input device that reports the bits a test sets.
#pragma once

#include "foundation/password_store.h"
#include "game/app/game_settings.h"
#include "graphics/input/input_repeat.h"
#include "graphics/scene/scene_manager.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/system/test/manual_clock.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

// An input device whose word is whatever the test holds down.
class HeldInput final : public zolt::dxt::event::InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return bits; }
    int bits = 0;
};

struct PictureFile {
    // The picture's name in the content build's table.
    std::string name;
    std::string path;
};

// The pictures the title menu and the configuration screen load. The tests write them at the sizes
// the content build draws them, so the layouts they check are the game's own.
const std::vector<PictureFile>& menuPictures();

class SceneFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t key = 0x7A6F6C74;

    SceneFixture();

    // Writes every picture and sound the scenes load, but the one named.
    void writeData(const std::string& except = "");
    // A one-colour picture packed with the test key, and a short MIDI file.
    void writePackedPicture(const std::string& path, int width, int height) const;
    void writeMidi(const std::string& path) const;
    // One frame as the main loop runs it: the device's repeat states, then the scene's update.
    void frame(zolt::dxt::Scene& scene, int heldBits = 0);
    void frames(zolt::dxt::Scene& scene, int count, int heldBits = 0);
    // The sounds the scenes take from the sound manager.
    zolt::sound::ISound* decideSound();
    zolt::sound::ISound* titleMusic();

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::window::MessageBoxService> boxBackend{boxes};
    platform::system::test::ManualClock clock;
    platform::ScopedBackend<platform::system::Clock> clockBackend{clock};
    platform::audio::test::OfflineAudio audio;
    platform::ScopedBackend<platform::audio::AudioSystem> audioBackend{audio};
    platform::midi::test::ScriptedMidi midi;
    platform::ScopedBackend<platform::midi::MidiSystem> midiBackend{midi};
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::gfx::test::ScriptedImageDecoder decoder{script};
    platform::ScopedBackend<platform::gfx::ImageDecoder> decoderBackend{decoder};
    std::unique_ptr<zolt::sound::SoundManager> sounds;
    zolt::dxt::SceneManager manager;
    std::unique_ptr<GameSettings> settings;
    HeldInput input;
};

} // namespace vesk::testing
