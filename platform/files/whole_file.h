// Reading a file whole through the platform's file system, so that "\" separators and case-blind
// names work as for every other file, and a name no file can have simply fails to open.
#pragma once

#include "platform/files/file_system.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::files {

// Every byte of the file; nothing when it cannot be opened or read, with the reason in error when it
// is given.
std::optional<std::vector<std::uint8_t>> readWholeFile(std::u16string_view path, FileError* error = nullptr);

} // namespace platform::files
