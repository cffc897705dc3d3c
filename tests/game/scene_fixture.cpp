/*
 * Builds the files and wires up the objects that the menu scenes' tests run on. Pictures are drawn
 * in one colour, packed with the fixture's key and written under relative paths, beside a
 * generated tone and a short MIDI file. The constructor registers that same key as the password
 * for both picture extensions and hands the device, sounds and input to the scene manager. A test
 * then writes its data before a scene loads it, and steps the scene frame by frame with the bits
 * it holds down.
 */
#include "tests/game/scene_fixture.h"

#include "content/tools/encoding/packed_image.h"
#include "content/tools/pictures/canvas.h"
#include "content/tools/pictures/pictures.h"
#include "platform/midi/test/midi_file_builder.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace vesk::testing {
namespace {

// Creates the missing parent directories first, as an output stream makes only the file itself.
// Binary mode keeps bytes that look like line ends unchanged.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the lowest size bytes of the value, low byte first: 0x1234 with size 2 gives 0x34, 0x12.
void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A tenth of a second of a 440 Hz tone: 44.1 kHz, 16-bit mono PCM.
std::vector<std::uint8_t> shortToneWave() {
    constexpr std::uint32_t rate = 44100;
    constexpr std::uint32_t samples = rate / 10;
    std::vector<std::uint8_t> bytes;
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus 4410
    // samples of 2 bytes, 8856 in all.
    putLittleEndian(bytes, 36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    // The format block is 16 bytes long: PCM, one channel, the sample rate, 88200 bytes a second,
    // 2 bytes a sample frame and 16 bits a sample.
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, rate, 4);
    putLittleEndian(bytes, rate * 2, 4);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 16, 2);
    tag("data");
    putLittleEndian(bytes, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double wave = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // The step through int16_t keeps the sign of negative samples: -8000 becomes 0xE0C0,
        // written as 0xC0, 0xE0.
        putLittleEndian(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * wave)), 2);
    }
    return bytes;
}

// A picture of one colour, packed as the content build packs the game's pictures.
std::vector<std::uint8_t> packedPicture(int width, int height, std::uint32_t key) {
    using namespace content::pictures;
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Context context(cairo_create(surface.get()));
    cairo_set_source_rgba(context.get(), 0.2, 0.4, 0.6, 1.0);
    cairo_paint(context.get());
    const content::Bytes png = encodePng(surface.get());
    return content::packImage(png, {width, height}, key);
}

} // namespace

const std::vector<PictureFile>& menuPictures() {
    // The list is built once, on the first call, so the returned reference stays valid for later
    // callers.
    static const std::vector<PictureFile> pictures = [] {
        std::vector<PictureFile> files;
        for (const char* name : {"title", "config"}) {
            files.push_back({name, std::string("image/") + name + ".zsf"});
        }
        for (const char* name :
             {"menu_start", "menu_config", "menu_end", "config_screen", "config_key", "config_return",
              "config_full", "config_window", "config_bgm", "config_se", "key1", "key2", "key3", "key4"}) {
            files.push_back({name, std::string("image/") + name + ".ztx"});
        }
        return files;
    }();
    return pictures;
}

// The member backends are already installed when this body runs, so the sound manager is created
// and opened with the offline audio in place.
SceneFixture::SceneFixture() {
    zolt::security::PasswordStore::setPassword("ztx", static_cast<std::int32_t>(key));
    zolt::security::PasswordStore::setPassword("zsf", static_cast<std::int32_t>(key));
    sounds = std::make_unique<zolt::sound::SoundManager>();
    sounds->createDevice(nullptr);
    settings = std::make_unique<GameSettings>();
    manager.setDevice(&device);
    manager.setSoundManager(sounds.get());
    manager.setInput(&input);
}

// The exception is compared with a picture's path, such as "image/title.zsf", not its name. The
// empty default matches none, and both sounds are written in every case.
void SceneFixture::writeData(const std::string& except) {
    for (const PictureFile& picture : menuPictures()) {
        if (picture.path != except) {
            const content::pictures::Picture& drawn = content::pictures::findPicture(picture.name);
            writeBytes(picture.path, packedPicture(drawn.width, drawn.height, key));
        }
    }
    writeBytes("sound/start.wav", shortToneWave());
    writeBytes("sound/title.mid", platform::midi::test::shortNoteFile());
}

void SceneFixture::writePackedPicture(const std::string& path, int width, int height) const {
    writeBytes(path, packedPicture(width, height, key));
}

void SceneFixture::writeMidi(const std::string& path) const {
    writeBytes(path, platform::midi::test::shortNoteFile());
}

// The bits must be set before the input updates, and the input before the scene, so that the scene
// sees this frame's keys.
void SceneFixture::frame(zolt::dxt::Scene& scene, int heldBits) {
    input.bits = heldBits;
    input.update();
    scene.update(&input);
}

// Holds the same bits through all the frames, with no release in between.
void SceneFixture::frames(zolt::dxt::Scene& scene, int count, int heldBits) {
    for (int i = 0; i < count; ++i) {
        frame(scene, heldBits);
    }
}

zolt::sound::ISound* SceneFixture::decideSound() {
    return sounds->getStartSE();
}

// Asks for the same path that writeData writes the music to.
zolt::sound::ISound* SceneFixture::titleMusic() {
    return sounds->getBGM(u"sound/title.mid");
}

} // namespace vesk::testing
