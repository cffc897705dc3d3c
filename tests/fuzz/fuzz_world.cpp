#include "tests/fuzz/fuzz_world.h"

#include "foundation/password_store.h"
#include "platform/audio/test/offline_audio.h"
#include "platform/backend.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/system/debug_output.h"
#include "platform/text/test/recording_text_service.h"
#include "platform/window/test/recording_message_boxes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace vesk::fuzz {
namespace {

namespace fs = std::filesystem;

// The debugger output of a run of millions of inputs goes nowhere.
class QuietDebugOutput final : public platform::system::DebugOutput {
public:
    void write(std::u16string_view) override {}
};

fs::path dataRoot() {
    if (const char* root = std::getenv("VESK_FUZZ_DATA_ROOT"); root && *root) {
        return root;
    }
    return VESK_DATA_ROOT;
}

} // namespace

std::uint32_t dataKey() {
    return VESK_DATA_KEY;
}

struct FuzzWorld::Parts {
    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    platform::window::test::RecordingMessageBoxes boxes;
    platform::audio::test::OfflineAudio audio;
    platform::midi::test::ScriptedMidi midi;
    platform::text::test::RecordingTextService text;
    QuietDebugOutput debug;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::ScopedBackend<platform::midi::MidiSystem> installedMidi{midi};
    platform::ScopedBackend<platform::text::TextService> installedText{text};
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    std::set<std::string, std::less<>> linkedFolders;
};

FuzzWorld& FuzzWorld::get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() : parts_(std::make_unique<Parts>()) {
    for (const char* extension : {"ztx", "zsf", "dat"}) {
        zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(dataKey()));
    }
}

FuzzWorld::~FuzzWorld() = default;

void FuzzWorld::writeFile(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    const fs::path path = parts_->directory.path() / name;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzWorld::linkData(std::initializer_list<std::string_view> folders) {
    for (const std::string_view folder : folders) {
        if (!parts_->linkedFolders.emplace(folder).second) {
            continue;
        }
        const fs::path source = dataRoot() / folder;
        const fs::path target = parts_->directory.path() / folder;
        fs::create_directories(target);
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(source, ignored)) {
            if (entry.is_regular_file()) {
                fs::create_symlink(entry.path(), target / entry.path().filename(), ignored);
            }
        }
    }
}

void FuzzWorld::forgetRecords() {
    parts_->script.clearCalls();
    parts_->device.clearDraws();
    parts_->boxes.clear();
    parts_->text.clear();
}

platform::gfx::test::RecordingDevice& FuzzWorld::device() {
    return parts_->device;
}

} // namespace vesk::fuzz
