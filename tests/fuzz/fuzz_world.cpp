#include "tests/fuzz/fuzz_world.h"

#include "foundation/password_store.h"
#include "platform/backend.h"
#include "platform/files/test/temporary_directory.h"
#include "platform/gfx/image_decoder.h"
#include "platform/system/debug_output.h"
#include "tests/headless_backends.h"

#include <zlib.h>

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

// The side of the stand-in pictures: small, yet no smaller than the cells the game divides pictures into
// (the player's and the centipede's are 128 pixels square).
constexpr std::uint32_t standInSide = 128;

// Ignores the bytes it is given and succeeds each time, so a picture's encoded contents never
// decide whether a load goes on. The result is 128 by 128, that is 16384 equal pixels.
class StandInDecoder final : public platform::gfx::ImageDecoder {
public:
    platform::gfx::Result decode(std::span<const std::byte>, platform::gfx::Image& image) override {
        image = {standInSide, standInSide,
                 std::vector<std::uint32_t>(standInSide * standInSide, 0xFF336699u)};
        return platform::gfx::D3D_OK;
    }
};

// A packed picture (".ztx" or ".zsf") of a few bytes: its header, then a zlib body keyed as the content
// build keys it. Plain picture files read it as bytes, which the stand-in decoder takes all the same.
std::string standInPackedPicture() {
    std::string file;
    const auto append32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<char>(value >> shift & 0xFF));
        }
    };
    const std::string body = "stand-in picture";
    // The header is 17 bytes, integers low byte first: 1, a zero byte, the side twice, and the
    // body's length before compression, here 16. The side 128 is stored as 80 00 00 00. Only the
    // body after the header is keyed.
    append32(1);
    file.push_back('\0');
    append32(standInSide);
    append32(standInSide);
    append32(static_cast<std::uint32_t>(body.size()));
    uLongf length = compressBound(static_cast<uLong>(body.size()));
    std::string packed(length, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(body.data()),
             static_cast<uLong>(body.size()));
    // compress() has set length to the bytes it really wrote; without this cut the spare zero
    // bytes up to the bound would be keyed and stored too.
    packed.resize(length);
    for (char& byte : packed) {
        byte = static_cast<char>(byte ^ static_cast<char>(VESK_DATA_KEY & 0xFF));
    }
    return file + packed;
}

fs::path dataRoot() {
    if (const char* root = std::getenv("VESK_FUZZ_DATA_ROOT"); root && *root) {
        return fs::absolute(root);
    }
    return VESK_DATA_ROOT;
}

} // namespace

std::uint32_t dataKey() {
    return VESK_DATA_KEY;
}

// Member order matters, since members are built from top to bottom and destroyed in reverse. The
// script precedes the device that is made from it, and debug and standInDecoder precede the
// ScopedBackend objects made from them, so neither is destroyed while still installed. The
// directory comes first and so outlives the rest.
struct FuzzWorld::Parts {
    platform::files::test::TemporaryDirectory directory;
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device{script};
    vesk::testing::HeadlessBackends backends;
    QuietDebugOutput debug;
    platform::ScopedBackend<platform::system::DebugOutput> installedDebug{debug};
    std::set<std::string, std::less<>> linkedFolders;
    StandInDecoder standInDecoder;
    std::unique_ptr<platform::ScopedBackend<platform::gfx::ImageDecoder>> installedDecoder;
};

FuzzWorld& FuzzWorld::get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() : dataRoot_(dataRoot()), parts_(std::make_unique<Parts>()) {
    for (const char* extension : {"ztx", "zsf", "dat"}) {
        zolt::security::PasswordStore::setPassword(extension, static_cast<std::int32_t>(dataKey()));
    }
}

// Defined here because destroying parts_ needs the complete Parts, which the header only declares.
FuzzWorld::~FuzzWorld() = default;

void FuzzWorld::writeFile(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    const fs::path path = parts_->directory.path() / name;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzWorld::linkData(std::initializer_list<std::string_view> folders) {
    for (const std::string_view folder : folders) {
        // emplace() reports false for a folder already linked, so a target can repeat the call for
        // each input without another directory walk.
        if (!parts_->linkedFolders.emplace(folder).second) {
            continue;
        }
        const fs::path source = dataRoot_ / folder;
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

void FuzzWorld::useStandInPictures() {
    // installedDecoder doubles as the mark that the pictures are already in place, so repeated
    // calls write nothing.
    if (parts_->installedDecoder) {
        return;
    }
    parts_->installedDecoder =
        std::make_unique<platform::ScopedBackend<platform::gfx::ImageDecoder>>(parts_->standInDecoder);
    const std::string packed = standInPackedPicture();
    const fs::path target = parts_->directory.path() / "image";
    fs::create_directories(target);
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataRoot_ / "image", ignored)) {
        std::ofstream(target / entry.path().filename(), std::ios::binary) << packed;
    }
}

void FuzzWorld::forgetRecords() {
    parts_->script.clearCalls();
    parts_->device.clearDraws();
    parts_->backends.boxes.clear();
    parts_->backends.text.clear();
}

platform::gfx::test::RecordingDevice& FuzzWorld::device() {
    return parts_->device;
}

platform::audio::test::OfflineAudio& FuzzWorld::audio() {
    return parts_->backends.audio;
}

} // namespace vesk::fuzz
