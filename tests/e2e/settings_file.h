// The check of the settings file that the program writes at a normal exit: a byte file of lines (a
// 32-bit little-endian count, then that many UTF-16LE characters), each "[key] = value".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace e2e {

struct SettingsFileCheck {
    bool written = false;
    // What was found: the keys, or what is wrong with the file.
    std::string description;
};

// The file must exist, have been written at `notBefore` or later, and hold at least one well-formed
// line and nothing else.
SettingsFileCheck checkSettingsFile(const std::filesystem::path& path,
                                    std::filesystem::file_time_type notBefore);

// The value of a "[key] = value" line; nothing when the file, or a line with the key, is missing.
std::optional<std::string> settingValue(const std::filesystem::path& path, const std::string& key);

} // namespace e2e
