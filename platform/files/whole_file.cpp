/*
 * Gathers a file block by block until a read yields zero bytes, so its size need not be known
 * first.
 */
#include "platform/files/whole_file.h"

#include "platform/files/file_system.h"

#include <array>

namespace platform::files {

std::optional<std::vector<std::uint8_t>> readWholeFile(std::u16string_view path) {
    const auto file = fileSystem().open(path, OpenMode::read, Translation::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 64 * 1024> block;
    while (true) {
        const auto count = file->read(block);
        // Bytes already gathered are dropped, so a caller never gets a partial file; an empty file
        // gives an empty vector instead.
        if (!count) {
            return std::nullopt;
        }
        if (*count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*count));
    }
}

} // namespace platform::files
