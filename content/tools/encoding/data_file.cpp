/*
 * Loads and stores files whole, in binary mode, so line endings pass through unchanged even when
 * the result is a string. A store goes to a neighbouring partial file and reaches its real name
 * only after a successful flush. Number parsing stands apart and touches no file. Failures leave
 * as exceptions that name the path or the text.
 */
#include "content/tools/encoding/data_file.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vesk::content {

Bytes readDataFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readTextFile(const std::filesystem::path& path) {
    const Bytes bytes = readDataFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeDataFile(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    // Written beside the target and renamed into place, so that a failed write never leaves a
    // half-written data file that the build would take for finished.
    std::filesystem::path partial = path;
    partial += ".part";
    {
        // The enclosing block closes the stream before the rename, which some platforms refuse for
        // an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes out what is still buffered, so a late write error shows here and not
        // after the rename.
        if (!out.flush()) {
            std::filesystem::remove(partial);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    std::filesystem::rename(partial, path);
}

std::uint32_t parseNumber(std::string_view original, std::uint32_t limit) {
    std::string_view text = original;
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // Wider than the result, so 0x100000000 is held exactly and refused by the limit instead of
    // wrapping to 0.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Parsing stops at the first foreign character, so "12k" yields 12 but fails the end test. A
    // bare "0x" leaves nothing to parse.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit) {
        throw std::invalid_argument("not a number up to " + std::to_string(limit) + ": " +
                                    std::string(original));
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace vesk::content
