#include "platform/gfx/codec/image_formats.h"
#include "platform/gfx/image_budget.h"

#include <algorithm>
#include <optional>

namespace platform::gfx::codec {

namespace {

constexpr std::size_t headerLength = 18;
constexpr std::uint32_t trueColour = 2;
constexpr std::uint32_t runLengthTrueColour = 10;
constexpr std::uint32_t rightToLeft = 0x10; // descriptor bits
constexpr std::uint32_t topToBottom = 0x20;
constexpr std::size_t longestPacket = 128;

struct TgaHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t bytesPerPixel = 0;
    bool runLength = false;
    bool hasAlpha = false;
    std::uint32_t descriptor = 0;
    std::size_t pixelOffset = 0;
};

// A true-colour TGA may still carry a colour map, which the decoder skips.
std::uint64_t colourMapLength(const FileBytes& file) {
    if (file.byte(1) == 0) {
        return 0;
    }
    return std::uint64_t{file.little16(5)} * ((file.byte(7) + 7) / 8);
}

// The fewest bytes that can hold the pixels: all of them, or for run-length data one packet of one
// pixel for every 128.
std::uint64_t leastPixelBytes(const TgaHeader& header) {
    const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
    if (!header.runLength) {
        return pixels * header.bytesPerPixel;
    }
    return (pixels + longestPacket - 1) / longestPacket * (1 + header.bytesPerPixel);
}

std::optional<TgaHeader> readHeader(const FileBytes& file) {
    if (!isTga(file)) {
        return std::nullopt;
    }
    TgaHeader header;
    header.width = file.little16(12);
    header.height = file.little16(14);
    header.bytesPerPixel = file.byte(16) / 8;
    header.runLength = file.byte(2) == runLengthTrueColour;
    header.descriptor = file.byte(17);
    header.hasAlpha = header.bytesPerPixel == 4 && (header.descriptor & 0x0F) != 0;
    const std::uint64_t offset = headerLength + file.byte(0) + colourMapLength(file);
    if (!fitsImageBudget(header.width, header.height) || !file.has(offset, leastPixelBytes(header))) {
        return std::nullopt;
    }
    header.pixelOffset = static_cast<std::size_t>(offset);
    return header;
}

// Pixels are stored blue, green, red and (in 32-bit files) alpha.
std::uint32_t pixelAt(const FileBytes& file, std::size_t at, const TgaHeader& header) {
    const std::uint32_t alpha = header.hasAlpha ? file.byte(at + 3) : 0xFF;
    return alpha << 24 | file.byte(at + 2) << 16 | file.byte(at + 1) << 8 | file.byte(at);
}

void readUncompressed(const FileBytes& file, const TgaHeader& header, Image& image) {
    std::size_t at = header.pixelOffset;
    for (std::uint32_t& pixel : image.pixels) {
        pixel = pixelAt(file, at, header);
        at += header.bytesPerPixel;
    }
}

// Packets of up to 128 pixels, each either one pixel repeated or pixels stored as they are; a packet
// may run on into the next row but not past the picture or the file.
bool readRunLength(const FileBytes& file, const TgaHeader& header, Image& image) {
    std::size_t at = header.pixelOffset;
    std::size_t filled = 0;
    while (filled < image.pixels.size()) {
        if (!file.has(at, 1)) {
            return false;
        }
        const std::uint32_t packet = file.byte(at++);
        const std::size_t count = (packet & 0x7F) + 1;
        const bool repeated = (packet & 0x80) != 0;
        const std::size_t stored = repeated ? header.bytesPerPixel : count * header.bytesPerPixel;
        if (count > image.pixels.size() - filled || !file.has(at, stored)) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            image.pixels[filled + i] = pixelAt(file, repeated ? at : at + i * header.bytesPerPixel, header);
        }
        at += stored;
        filled += count;
    }
    return true;
}

// The rows were read in the file's order; the image holds them top down and left to right.
void orient(const TgaHeader& header, Image& image) {
    const auto rowAt = [&](std::uint32_t y) {
        return image.pixels.begin() + std::ptrdiff_t{y} * image.width;
    };
    if ((header.descriptor & rightToLeft) != 0) {
        for (std::uint32_t y = 0; y < image.height; ++y) {
            std::reverse(rowAt(y), rowAt(y) + image.width);
        }
    }
    if ((header.descriptor & topToBottom) == 0) {
        for (std::uint32_t y = 0; y < image.height / 2; ++y) {
            std::swap_ranges(rowAt(y), rowAt(y) + image.width, rowAt(image.height - 1 - y));
        }
    }
}

} // namespace

// A header of the kinds decoded: true colour, uncompressed or run-length, 24 or 32 bits, with no
// colour map or one of a known entry size.
bool isTga(const FileBytes& file) {
    if (!file.has(0, headerLength)) {
        return false;
    }
    const std::uint32_t mapType = file.byte(1);
    const std::uint32_t imageType = file.byte(2);
    const std::uint32_t mapEntryBits = file.byte(7);
    const std::uint32_t bitsPerPixel = file.byte(16);
    const bool knownMap = mapType == 0 || (mapType == 1 && (mapEntryBits == 15 || mapEntryBits == 16 ||
                                                            mapEntryBits == 24 || mapEntryBits == 32));
    return knownMap && (imageType == trueColour || imageType == runLengthTrueColour) &&
           (bitsPerPixel == 24 || bitsPerPixel == 32) && (file.byte(17) & 0xC0) == 0;
}

Result measureTga(const FileBytes& file, ImageSize& size) {
    const auto header = readHeader(file);
    if (!header) {
        return D3DXERR_INVALIDDATA;
    }
    size = {header->width, header->height};
    return D3D_OK;
}

Result decodeTga(const FileBytes& file, Image& image) {
    const auto header = readHeader(file);
    if (!header || !allocateImage(image, header->width, header->height)) {
        return D3DXERR_INVALIDDATA;
    }
    if (header->runLength) {
        if (!readRunLength(file, *header, image)) {
            return D3DXERR_INVALIDDATA;
        }
    } else {
        readUncompressed(file, *header, image);
    }
    orient(*header, image);
    return D3D_OK;
}

} // namespace platform::gfx::codec
