// The adventure tests' world: a scratch working directory, the recording graphics device, the offline
// sound device, recorded message boxes, the "dat" key registered, and writers for the files that
// scripts name (scripts in the byte-file form, BMP pictures, WAV sounds).
#pragma once

#include "adventure/script/analyzer.h"
#include "foundation/zstring.h"
#include "graphics/draw/texture.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/backend.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/test/recording_device.h"
#include "platform/gfx/test/scripted_image_decoder.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kova::adv::test {

// The key's low byte is not 0, so that a script read without it would come out garbled.
inline constexpr std::int32_t scriptKey = 0x1234565B;

class AdventureFixture : public ::testing::Test {
protected:
    AdventureFixture();
    ~AdventureFixture() override;

    // A script in the byte-file line form with the "dat" key's low byte; an empty line is written as
    // its count 0.
    void writeScript(const std::string& name, const std::vector<std::u16string>& lines) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    void writePicture(const std::string& name, int width, int height) const;
    void writeSound(const std::string& name) const;

    std::vector<std::u16string> boxTexts() const;
    std::vector<std::u16string> boxCaptions() const;

    platform::files::test::TemporaryDirectory directory;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::audio::test::OfflineAudio audio;
    platform::midi::test::ScriptedMidi midi;
    platform::gfx::test::GfxScript gfx;
    platform::gfx::test::RecordingDevice device{gfx};
    platform::gfx::test::ScriptedImageDecoder decoder{gfx};

private:
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::ScopedBackend<platform::midi::MidiSystem> installedMidi{midi};
    platform::ScopedBackend<platform::gfx::ImageDecoder> installedDecoder{decoder};

protected:
    zolt::sound::SoundManager sounds;
    anz::TextureCache faceCache;
    anz::TextureCache charaCache;
    anz::SoundCache seCache;
    anz::SoundCache bgmCache;
};

// The lines left in the queue, oldest first; the queue is emptied.
std::vector<std::u16string> drain(anz::StatementQueue& queue);
// The message of the framework exception the call raises, or "" when it raises none.
std::u16string messageOf(const std::function<void()>& call);

} // namespace kova::adv::test
