/*
 * Sets up the adventure tests' world and writes the files they play: scripts encoded with the low
 * byte of the "dat" key, one-colour pictures and a short silent WAV. It also turns the recorded
 * message boxes and the statement queue into plain lists that tests can compare.
 */
#include "tests/adventure/adventure_fixture.h"

#include "foundation/byte_file_writer.h"
#include "foundation/password_store.h"
#include "foundation/zfile.h"
#include "tests/graphics/image_files.h"

#include <filesystem>

namespace kova::adv::test {
namespace {

// Lowest byte first, as RIFF wants: 8820, which is 0x2274, in 4 bytes becomes 74 22 00 00.
void appendLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// A tenth of a second of mono 16-bit silence.
std::string waveFile() {
    const std::uint32_t dataBytes = 4410 * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 header bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, so 8856 with the samples.
    appendLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittle(out, 16, 4);
    appendLittle(out, 1, 2);
    appendLittle(out, 1, 2);
    appendLittle(out, 44100, 4);
    // Bytes per second: 44100 samples of 2 bytes.
    appendLittle(out, 88200, 4);
    appendLittle(out, 2, 2);
    appendLittle(out, 16, 2);
    out += "data";
    appendLittle(out, dataBytes, 4);
    out.append(dataBytes, '\0');
    return out;
}

} // namespace

AdventureFixture::AdventureFixture() {
    zolt::security::PasswordStore::setPassword("dat", scriptKey);
    // The members are built before this body runs, so the offline backends are already installed
    // when the device is created.
    sounds.getDevice().create(nullptr);
    writePacked("image/talk_area.ztx", talkAreaWidth, talkAreaHeight);
}

AdventureFixture::~AdventureFixture() {
    faceCache.deleteAll();
    charaCache.deleteAll();
}

void AdventureFixture::writeScript(const std::string& name, const std::vector<std::u16string>& lines) const {
    writeFile(name, "");
    zolt::io::ByteFileWriter writer{zolt::io::ZFile(zolt::ZString(name.c_str()))};
    // The key 0x1234565B gives the byte 0x5B.
    writer.setStringKey(static_cast<std::uint8_t>(scriptKey & 0xFF));
    for (const std::u16string& line : lines) {
        if (line.empty()) {
            writer.writeInt(0);
        } else {
            writer.writeString(zolt::ZString(line));
        }
    }
    writer.close();
}

void AdventureFixture::writePicture(const std::string& name, int width, int height) const {
    writeFile(name, zolt::dxt::test::makeSolidPng(width, height, 0xFF808080u));
}

void AdventureFixture::writeSound(const std::string& name) const {
    writeFile(name, waveFile());
}

std::vector<std::u16string> AdventureFixture::boxTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& box : boxes.shown()) {
        texts.push_back(box.text);
    }
    return texts;
}

std::vector<std::u16string> AdventureFixture::boxCaptions() const {
    std::vector<std::u16string> captions;
    for (const auto& box : boxes.shown()) {
        captions.push_back(box.caption);
    }
    return captions;
}

std::vector<std::u16string> drain(anz::StatementQueue& queue) {
    std::vector<std::u16string> lines;
    while (!queue.empty()) {
        lines.push_back(queue.pop());
    }
    return lines;
}

} // namespace kova::adv::test
