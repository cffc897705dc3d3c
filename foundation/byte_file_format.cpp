/*
 * Converts integers to and from bytes independently of the machine's own byte order, applies the
 * XOR key, and opens files. The reader and writer both go through these functions, so a change to
 * one direction must be matched in the other.
 */
#include "foundation/byte_file_format.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"

namespace zolt::io::byte_file {

std::int32_t decodeInt(std::span<const std::uint8_t, intSize> bytes) {
    // Widened to unsigned before shifting, so a top byte of 0x80 or more does not shift into a
    // sign bit. Bytes 04 03 02 01 give 0x01020304.
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

std::array<std::uint8_t, intSize> encodeInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

void scramble(std::span<std::uint8_t> bytes, std::uint8_t key) {
    if (key == 0) {
        return;
    }
    for (std::uint8_t& byte : bytes) {
        byte ^= key;
    }
}

std::unique_ptr<platform::files::File> open(const ZFile& path, platform::files::OpenMode mode) {
    const char16_t* name = path.getAbsolutePath();
    std::unique_ptr<platform::files::File> file;
    // Reported as the reason when the path has no usable name and no open is attempted.
    platform::files::FileError error = platform::files::FileError::notFound;
    if (name != nullptr) {
        file = platform::files::fileSystem().open(name, mode, platform::files::Translation::binary, &error);
    }
    if (!file) {
        throw excp::FileNotFoundException(pathWithReason(path.getPath(), error).c_str());
    }
    return file;
}

} // namespace zolt::io::byte_file
