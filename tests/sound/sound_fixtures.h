// Shared pieces of the sound tests: the offline device with recorded boxes in a scratch directory,
// and fixture files made on the spot (WAV byte by byte, Ogg Vorbis with libvorbisenc).
#pragma once

#include "platform/audio/test/offline_audio.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/riff/test/scripted_riff_files.h"
#include "platform/window/test/recording_message_boxes.h"
#include "sound/zdirect_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sound_test {

using Samples = std::vector<std::int16_t>;

// Interleaved 16-bit frames of a pattern that never repeats within a few seconds.
Samples pattern(std::size_t frames, int channels);
std::string bytesOf(const Samples& samples);

// A "fmt " chunk body: the 16 PCM bytes, then `extra` zero bytes.
std::string fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    std::uint16_t blockAlign, std::size_t extra = 0);
// One chunk: id, little-endian size (the body's unless given), body, and a pad byte for odd sizes.
std::string chunk(const std::string& id, const std::string& body, std::int64_t statedSize = -1);
// A RIFF file of the form type around the chunks.
std::string riff(const std::string& chunks, const std::string& formType = "WAVE",
                 std::int64_t statedSize = -1);
// A plain PCM wave file of the samples.
std::string waveFile(const Samples& samples, int channels, std::uint32_t rate = 44100);

// An Ogg Vorbis file of the samples (as floats), and what libvorbisfile decodes from it.
std::string oggFile(const Samples& samples, int channels, long rate = 44100);
Samples decodeOgg(const std::string& bytes);
// The Ogg file with the granule position of its last page (the length the decoder reports) replaced.
std::string withLastGranule(std::string ogg, std::int64_t granule);

// Box texts that more than one sound shows.
inline const std::u16string CREATE_BUFFER_FAILED = u"CreateSoundBuffer()に失敗しました。";
inline const std::u16string LOCK_FAILED = u"バッファのロック失敗しました。";
inline const std::u16string STATUS_FAILED = u"GetStatus()に失敗しました。";
inline const std::u16string RESTORE_FAILED = u"restoreBuffer()に失敗しました。";
inline const std::u16string REFILL_FAILED = u"fillupBuffer()に失敗しました。";

// The cases of a table print, and name their tests, by their `name`.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

// The offline device, the recording MIDI backend and the scripted RIFF files (reading from disk)
// installed, boxes recorded, the working directory a fresh scratch folder.
class SoundTest : public ::testing::Test {
protected:
    SoundTest();
    ~SoundTest() override;

    void write(const std::string& name, const std::string& bytes) { directory.writeFile(name, bytes); }
    // Mixes and answers the frames that would have been heard.
    Samples mix(std::size_t frames) { return audio.mix(frames); }
    std::vector<std::u16string> boxTexts() const;
    int boxCount(const std::u16string& text) const;

    platform::audio::test::OfflineAudio audio;
    platform::midi::test::ScriptedMidi midi;
    platform::riff::test::ScriptedRiffFiles riffFiles;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::files::test::TemporaryDirectory directory;
    zolt::sound::ZDirectAudio device;

private:
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::ScopedBackend<platform::midi::MidiSystem> installedMidi{midi};
    platform::ScopedBackend<platform::riff::RiffFiles> installedRiff{riffFiles};
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
};

} // namespace sound_test
