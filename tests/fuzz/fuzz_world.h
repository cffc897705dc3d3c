// The world a fuzz target runs the game's loaders in: a scratch working directory that lives as long
// as the program, the test backends in place of the graphics device, message boxes, sound, MIDI, text
// and debugger output, the data-file keys registered, and (where a target asks for it) the content
// build's data tree linked in file by file, so that an input can name the game's own files.
#pragma once

#include "foundation/exceptions.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/gfx/test/recording_device.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vesk::fuzz {

// The 32-bit key the content build packs with (the build's VESK_DATA_KEY).
std::uint32_t dataKey();

class FuzzWorld {
public:
    // The one world of the program, made on first use.
    static FuzzWorld& get();

    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;
    ~FuzzWorld();

    // Writes the bytes as the file of the given name (relative, "/"-separated) in the working directory.
    void writeFile(std::string_view name, const std::uint8_t* data, std::size_t size) const;
    // Links every file of these folders of the data tree (VESK_FUZZ_DATA_ROOT, else the build folder
    // the target was configured in) into folders of the same names here; once per folder.
    void linkData(std::initializer_list<std::string_view> folders);
    // Puts a small packed picture in place of every picture of the data tree's "image" folder, and
    // from now on decodes every picture to the same small one: for targets whose input names the
    // game's pictures, which have targets of their own.
    void useStandInPictures();
    // Forgets what the backends recorded for the last input, so that a long run does not grow.
    void forgetRecords();

    platform::gfx::test::RecordingDevice& device();
    // The sound device's mixer, which the target mixes by hand.
    platform::audio::test::OfflineAudio& audio();

private:
    FuzzWorld();
    struct Parts;
    // Taken before the world enters its working directory, so that a relative root still holds.
    std::filesystem::path dataRoot_;
    std::unique_ptr<Parts> parts_;
};

// Runs the call; the framework's exceptions are the expected way for damaged data to fail.
template <class Call> void expectingFrameworkErrors(Call call) {
    try {
        call();
    } catch (const zolt::excp::Exception&) {
    }
}

} // namespace vesk::fuzz
