/*
 * Reads a settings file made of counted lines: a 32-bit little-endian count, then that many 16-bit
 * units. readLine() moves a shared offset through the bytes, and both public functions walk the
 * file with it. settingValue() looks up one key, while checkSettingsFile() demands a recent file
 * in which every line is a setting.
 */
#include "tests/e2e/settings_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace e2e {

namespace {

// Longer lines than this are taken for a broken count, not for a setting.
constexpr std::uint32_t longestLine = 1024;

// The bytes 07 00 00 00 give 7. The top byte is cast before its shift because 0x80 or more would
// overflow int; the caller makes sure that four bytes are left.
std::uint32_t littleEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The settings' keys and values are plain ASCII; anything else shows as '?'.
std::optional<std::string> readLine(const std::vector<unsigned char>& bytes, std::size_t& at) {
    // The offset stays within the size, so the subtraction cannot wrap. The line "[a] = 1" takes 4
    // + 2 * 7 = 18 bytes. End of data and a broken line both give nullopt.
    if (bytes.size() - at < 4) {
        return std::nullopt;
    }
    const std::uint32_t count = littleEndian32(bytes, at);
    at += 4;
    if (count > longestLine || bytes.size() - at < 2 * static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    std::string line;
    for (std::uint32_t i = 0; i < count; ++i, at += 2) {
        const unsigned unit = bytes[at] | bytes[at + 1] << 8;
        line.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return line;
}

// The key of a "[key] = value" line; nullopt for any other line.
std::optional<std::string> keyOf(const std::string& line) {
    const std::size_t close = line.find("] = ");
    // In "[a] = 1" close is 2 and the key is "a"; "[] = 1" has close 1 and is refused for its
    // empty key.
    if (line.empty() || line.front() != '[' || close == std::string::npos || close < 2) {
        return std::nullopt;
    }
    return line.substr(1, close - 1);
}

std::vector<unsigned char> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::optional<std::string> settingValue(const std::filesystem::path& path, const std::string& key) {
    const std::vector<unsigned char> bytes = bytesOf(path);
    // The brackets are part of the match, so the key "a" does not find "[ab] = 1"; the first
    // matching line wins.
    const std::string start = "[" + key + "] = ";
    std::size_t at = 0;
    while (const std::optional<std::string> line = readLine(bytes, at)) {
        if (line->starts_with(start)) {
            return line->substr(start.size());
        }
    }
    return std::nullopt;
}

SettingsFileCheck checkSettingsFile(const std::filesystem::path& path,
                                    std::filesystem::file_time_type notBefore) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
        return {false, path.string() + " is missing"};
    }
    if (written < notBefore) {
        return {false,
                path.string() + " was not written at the exit (it is older than the answer to the prompt)"};
    }
    const std::vector<unsigned char> bytes = bytesOf(path);
    std::string keys;
    std::size_t at = 0;
    int lines = 0;
    // Testing the offset here separates a proper end from a damaged one: three stray bytes after
    // the last line still enter the loop and fail as a bad line.
    while (at < bytes.size()) {
        const std::optional<std::string> line = readLine(bytes, at);
        const std::optional<std::string> key = line ? keyOf(*line) : std::nullopt;
        if (!key) {
            return {false, path.string() + ": line " + std::to_string(lines + 1) +
                               " is not a \"[key] = value\" line"};
        }
        keys += (lines++ ? ", " : "") + *key;
    }
    if (lines == 0) {
        return {false, path.string() + " is empty"};
    }
    return {true, path.string() + " holds " + std::to_string(lines) + " settings: " + keys};
}

} // namespace e2e
