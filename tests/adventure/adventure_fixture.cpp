#include "tests/adventure/adventure_fixture.h"

#include "foundation/byte_file_writer.h"
#include "foundation/exceptions.h"
#include "foundation/password_store.h"
#include "foundation/zfile.h"

#include <filesystem>

namespace kova::adv::test {
namespace {

void appendLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// A 24-bit bottom-up BMP of one grey.
std::string bmpFile(int width, int height) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    std::string out = "BM";
    appendLittle(out, static_cast<std::uint32_t>(54 + pixelBytes), 4);
    appendLittle(out, 0, 4);
    appendLittle(out, 54, 4);
    appendLittle(out, 40, 4);
    appendLittle(out, static_cast<std::uint32_t>(width), 4);
    appendLittle(out, static_cast<std::uint32_t>(height), 4);
    appendLittle(out, 1, 2);
    appendLittle(out, 24, 2);
    appendLittle(out, 0, 4);
    appendLittle(out, static_cast<std::uint32_t>(pixelBytes), 4);
    appendLittle(out, 2835, 4);
    appendLittle(out, 2835, 4);
    appendLittle(out, 0, 8);
    out.append(static_cast<std::size_t>(pixelBytes), '\x80');
    return out;
}

// A tenth of a second of mono 16-bit silence.
std::string waveFile() {
    const std::uint32_t dataBytes = 4410 * 2;
    std::string out = "RIFF";
    appendLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittle(out, 16, 4);
    appendLittle(out, 1, 2);
    appendLittle(out, 1, 2);
    appendLittle(out, 44100, 4);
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
    sounds.getDevice().create(nullptr);
}

AdventureFixture::~AdventureFixture() {
    faceCache.deleteAll();
    charaCache.deleteAll();
}

void AdventureFixture::writeScript(const std::string& name, const std::vector<std::u16string>& lines) const {
    writeFile(name, "");
    zolt::io::ByteFileWriter writer{zolt::io::ZFile(zolt::ZString(name.c_str()))};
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

void AdventureFixture::writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((directory.path() / name).parent_path());
    directory.writeFile(name, bytes);
}

void AdventureFixture::writePicture(const std::string& name, int width, int height) const {
    writeFile(name, bmpFile(width, height));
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

std::u16string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const zolt::excp::Exception& error) {
        return error.getMessage();
    }
    return u"";
}

} // namespace kova::adv::test
