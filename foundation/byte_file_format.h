// The pieces of the byte file format that the byte file reader and writer share: little-endian
// integers, byte scrambling with a key, and opening a file by a ZFile's full path.
#pragma once

#include "foundation/zfile.h"
#include "platform/files/file_system.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace zolt::io::byte_file {

inline constexpr int intSize = 4;

std::int32_t decodeInt(std::span<const std::uint8_t, intSize> bytes);
std::array<std::uint8_t, intSize> encodeInt(std::int32_t value);

// The key of the trailing block: the integer key's low byte.
inline std::uint8_t lowByte(std::int32_t key) {
    return static_cast<std::uint8_t>(key);
}

// XORs every byte with the key; a key of 0 leaves the bytes as they are.
void scramble(std::span<std::uint8_t> bytes, std::uint8_t key);

// Opens the file named by the full path in binary mode; FileNotFoundException with the full path and
// the reason when it cannot be opened or the path is too long for the shared path buffer.
std::unique_ptr<platform::files::File> open(const ZFile& path, platform::files::OpenMode mode);

} // namespace zolt::io::byte_file
