// Reading a file whole through the platform's file system, so that "\" separators and case-blind
// names work as for every other file, and a name no file can have simply fails to open.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::files {

// Every byte of the file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readWholeFile(std::u16string_view path);

} // namespace platform::files
