/*
 * Reads a file in blocks of up to 64 KiB and joins them in a vector, until a read of zero bytes
 * marks the end.
 */
#include "platform/files/whole_file.h"

#include <array>

namespace platform::files {

std::optional<std::vector<std::uint8_t>> readWholeFile(std::u16string_view path, FileError* error) {
    const auto file = fileSystem().open(path, OpenMode::read, Translation::binary, error);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 64 * 1024> block;
    while (true) {
        const auto count = file->read(block);
        if (!count) {
            // The bytes gathered so far are dropped: callers get the whole file or nothing.
            reportError(file->error(), error);
            return std::nullopt;
        }
        if (*count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*count));
    }
}

} // namespace platform::files
