// The adventure tests' world: the texture tests' one (a scratch working directory, the recording
// graphics device, packed and plain pictures), with the offline sound device, recorded message boxes,
// the "dat" key registered, and writers for scripts in the byte-file form and for WAV sounds.
#pragma once

#include "adventure/script/analyzer.h"
#include "foundation/zstring.h"
#include "graphics/draw/texture.h"
#include "graphics/input/input_repeat.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/backend.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/text/test/recording_text_service.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"
#include "tests/graphics/texture_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kova::adv::test {

// The talk area's window picture that every fixture writes.
inline constexpr int talkAreaWidth = 800;
inline constexpr int talkAreaHeight = 150;

// The key's low byte is not 0, so that a script read without it would come out garbled.
inline constexpr std::int32_t scriptKey = 0x1234565B;

class AdventureFixture : public zolt::dxt::test::TextureFixture {
protected:
    AdventureFixture();
    ~AdventureFixture() override;

    // A script in the byte-file line form with the "dat" key's low byte; an empty line is written as
    // its count 0.
    void writeScript(const std::string& name, const std::vector<std::u16string>& lines) const;
    // A plain PNG picture of one colour.
    void writePicture(const std::string& name, int width, int height) const;
    void writeSound(const std::string& name) const;

    std::vector<std::u16string> boxTexts() const;
    std::vector<std::u16string> boxCaptions() const;

    platform::window::test::RecordingMessageBoxes boxes;
    platform::audio::test::OfflineAudio audio;
    platform::midi::test::ScriptedMidi midi;
    platform::text::test::RecordingTextService text;

private:
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::ScopedBackend<platform::midi::MidiSystem> installedMidi{midi};
    platform::ScopedBackend<platform::text::TextService> installedText{text};

protected:
    zolt::sound::SoundManager sounds;
    anz::TextureCache faceCache;
    anz::TextureCache charaCache;
    anz::SoundCache seCache;
    anz::SoundCache bgmCache;
};

// An input device that reports whatever word the test holds down.
class HeldInput final : public zolt::dxt::event::InputRepeat {
public:
    bool setup(platform::input::DirectInput*, platform::window::WindowHandle*) override { return true; }
    int poll() override { return word; }
    int word = 0;
};

// The lines left in the queue, oldest first; the queue is emptied.
std::vector<std::u16string> drain(anz::StatementQueue& queue);
using zolt::dxt::test::messageOf;

} // namespace kova::adv::test
