// Whole-file reads and writes and the number arguments shared by the content tools.
#pragma once

#include "content/tools/encoding/byte_order.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk::content {

// Throws std::runtime_error naming the path when the file cannot be read.
Bytes readDataFile(const std::filesystem::path& path);
std::string readTextFile(const std::filesystem::path& path);

// Creates the missing parent folders, then writes the file whole, replacing it at once; throws
// std::runtime_error (or std::filesystem::filesystem_error) on failure.
void writeDataFile(const std::filesystem::path& path, const Bytes& bytes);

// A decimal or 0x-prefixed hexadecimal number up to `limit`; throws std::invalid_argument otherwise.
std::uint32_t parseNumber(std::string_view text, std::uint32_t limit = 0xFFFFFFFF);

} // namespace vesk::content
