/*
 * Reads a byte file from front to back while counting down the bytes that are left. Each public
 * read checks that count first, fetches its bytes through one loop that insists on a full buffer,
 * and then lowers the count. Keys take effect at the moment of a read, so they must be set before
 * the data they cover. Single bytes come back without any key applied.
 */
#include "foundation/byte_file_reader.h"

#include "foundation/byte_file_format.h"
#include "foundation/exceptions.h"
#include "foundation/file_failure.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zolt::io {
namespace {

// Characters of the longest line that fits sharedPathBuffer with its terminator, plus one, so that a
// longer line is recognised without reading it whole.
constexpr int keptLineCharacters = sharedPathBufferSize;

std::u16string textOfPairs(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // Low byte first: 42 30 becomes U+3042. A zero character ends the text early, and an odd last
    // byte would be ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (c == u'\0') {
            break;
        }
        text.push_back(c);
    }
    return text;
}

} // namespace

ByteFileReader::ByteFileReader(const char16_t* path) : ByteFileReader(ZFile(path)) {}

// The path member is initialised before the file because the open uses it, and later error
// messages need it too.
ByteFileReader::ByteFileReader(const ZFile& path)
    : remaining_(static_cast<std::int32_t>(path.size())), path_(path),
      file_(byte_file::open(path_, platform::files::OpenMode::read)) {}

bool ByteFileReader::isEOF() const {
    return remaining_ == 0;
}

const char16_t* ByteFileReader::readLine() {
    return readString();
}

void ByteFileReader::close() {
    if (file_) {
        file_->close();
        file_.reset();
    }
}

void ByteFileReader::raiseEOFWhenNothingRemains() const {
    if (isEOF()) {
        // A default exception is built just for its message, to which the file's name is added.
        throw excp::EOFException(namingFile(excp::EOFException().getMessage(), path_.getPath()).c_str());
    }
}

void ByteFileReader::raiseIOException() const {
    // After close there is no file to ask for an error, so the reason is given as none.
    raiseIOExceptionNaming(path_.getPath(), file_ ? file_->error() : platform::files::FileError::none);
}

void ByteFileReader::readExactly(std::span<std::uint8_t> buffer) {
    while (!buffer.empty()) {
        // One read may return fewer bytes than asked, so the loop goes on with the unfilled part.
        // No result or zero bytes means the file ended or failed. The remaining count is left to
        // the callers, which lower it only after success.
        const std::optional<std::size_t> got = file_ ? file_->read(buffer) : std::nullopt;
        if (!got || *got == 0) {
            raiseIOException();
        }
        buffer = buffer.subspan(*got);
    }
}

void ByteFileReader::skip(std::int64_t count) {
    std::array<std::uint8_t, 4096> chunk;
    while (count > 0) {
        const auto part = static_cast<std::size_t>(std::min<std::int64_t>(count, chunk.size()));
        readExactly(std::span(chunk).first(part));
        count -= static_cast<std::int64_t>(part);
    }
}

std::int32_t ByteFileReader::readInt() {
    raiseEOFWhenNothingRemains();
    std::array<std::uint8_t, byte_file::intSize> bytes;
    readExactly(bytes);
    remaining_ -= byte_file::intSize;
    // The key is removed after decoding, mirroring the writer, which applies it before encoding.
    return byte_file::decodeInt(bytes) ^ intKey_;
}

std::uint8_t ByteFileReader::readByte() {
    raiseEOFWhenNothingRemains();
    std::uint8_t byte = 0;
    readExactly(std::span(&byte, 1));
    remaining_ -= 1;
    return byte;
}

void ByteFileReader::readAll(ByteArray& target) {
    raiseEOFWhenNothingRemains();
    if (remaining_ < 0) {
        raiseIOException();
    }
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(remaining_));
    const std::span<std::uint8_t> rest(bytes.get(), static_cast<std::size_t>(remaining_));
    readExactly(rest);
    byte_file::scramble(rest, byte_file::lowByte(intKey_));
    // The count is passed on before it is zeroed below; the span stays valid up to here because
    // the array has not yet changed owner.
    target.adopt(std::move(bytes), remaining_);
    remaining_ = 0;
}

const char16_t* ByteFileReader::readString() {
    if (isEOF()) {
        return nullptr;
    }
    const std::int32_t count = readInt();
    raiseEOFWhenNothingRemains();
    // The count comes from the file: one that the rest of the file cannot hold is refused before
    // anything is read or allocated for it.
    const std::int64_t textBytes = 2 * static_cast<std::int64_t>(count);
    if (count < 0 || textBytes > remaining_) {
        raiseIOException();
    }
    const int kept = std::min(count, keptLineCharacters);
    std::vector<std::uint8_t> bytes(2 * static_cast<std::size_t>(kept));
    readExactly(bytes);
    // Moves past the characters that were not kept, so the next read starts right after this line.
    skip(textBytes - static_cast<std::int64_t>(bytes.size()));
    byte_file::scramble(bytes, stringKey_);
    remaining_ -= static_cast<std::int32_t>(textBytes);
    return ZString(textOfPairs(bytes)).toCharArray();
}

} // namespace zolt::io
