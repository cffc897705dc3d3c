/*
 * Turns BMP files with 8, 24 or 32 bits per pixel into rows of 0xAARRGGBB pixels, top row first.
 * Measuring and decoding both start with readHeader, which checks that the whole pixel area lies
 * inside the file; the row loops rely on this and read without further checks. The palette and the
 * colour masks lie outside that area and are checked by their own readers. Measuring looks at the
 * header alone, so it can succeed on a file that decoding then refuses.
 */
#include "platform/gfx/codec/image_formats.h"
#include "platform/gfx/image_budget.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace platform::gfx::codec {

namespace {

constexpr std::size_t fileHeaderLength = 14;
constexpr std::uint32_t uncompressed = 0; // BI_RGB
constexpr std::uint32_t bitFields = 3;    // BI_BITFIELDS: 32-bit pixels with colour masks
constexpr std::uint32_t opaque = 0xFF000000u;

// One colour channel of a 32-bit pixel: its mask's place and width, scaled to eight bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    static std::optional<Channel> of(std::uint32_t mask) {
        // An absent channel is valid and reads as 0. It must be caught here: countr_zero(0) is 32,
        // and shifting a 32-bit value by that much is undefined.
        if (mask == 0) {
            return Channel{};
        }
        const int shift = std::countr_zero(mask);
        const std::uint32_t maximum = mask >> shift;
        // A single run of ones plus one shares no bit with itself: 0xF8 gives 0x1F, and 0x1F &
        // 0x20 is 0. The mask 0x50 gives 5, and 5 & 6 is 4, so it is refused.
        if ((maximum & (maximum + 1)) != 0) {
            return std::nullopt; // a mask whose bits are not in one run
        }
        return Channel{mask, shift, maximum};
    }
    // Scales with rounding to the nearest: in a five-bit channel (maximum 31), 16 becomes (4080 +
    // 15) / 31 = 132, and 31 becomes 255. The product is taken in 64 bits because a wide mask's
    // value times 255 can exceed 32.
    std::uint32_t of8Bits(std::uint32_t pixel) const {
        const std::uint64_t value = (pixel & mask) >> shift;
        return maximum == 0 ? 0 : static_cast<std::uint32_t>((value * 255 + maximum / 2) / maximum);
    }
};

// The header fields the decoder uses, read and checked against the file.
struct BmpHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t infoLength = 0;
    std::uint32_t pixelOffset = 0;
    // Bytes from the start of one file row to the next, padding included.
    std::uint64_t stride = 0;
};

// The info headers of Windows 3 (40 bytes) and its later extensions (with masks, 52 and 56; V4, 108;
// V5, 124), whose first fields are the same.
bool isKnownInfoLength(std::uint32_t length) {
    return length == 40 || length == 52 || length == 56 || length == 108 || length == 124;
}

bool isKnownPixelKind(std::uint32_t bitsPerPixel, std::uint32_t compression) {
    return (compression == uncompressed && (bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32)) ||
           (compression == bitFields && bitsPerPixel == 32);
}

std::optional<BmpHeader> readHeader(const FileBytes& file) {
    // These 54 bytes cover the fixed fields read below and also the palette count that readPalette
    // takes from offset 46.
    if (!file.has(0, fileHeaderLength + 40)) {
        return std::nullopt;
    }
    BmpHeader header;
    header.pixelOffset = file.little32(10);
    header.infoLength = file.little32(14);
    const std::int32_t width = file.littleSigned32(18);
    const std::int32_t height = file.littleSigned32(22);
    header.bitsPerPixel = file.little16(28);
    header.compression = file.little32(30);
    // INT32_MIN is refused because its negation, needed below for top-down files, doesn't fit in
    // 32 bits.
    if (!isKnownInfoLength(header.infoLength) || !file.has(fileHeaderLength, header.infoLength) ||
        file.little16(26) != 1 || !isKnownPixelKind(header.bitsPerPixel, header.compression) || width <= 0 ||
        height == 0 || height == INT32_MIN) {
        return std::nullopt;
    }
    header.width = static_cast<std::uint32_t>(width);
    header.topDown = height < 0;
    header.height = static_cast<std::uint32_t>(header.topDown ? -height : height);
    if (!fitsImageBudget(header.width, header.height)) {
        return std::nullopt;
    }
    // Rows are padded to whole 32-bit words; the last one may come without its padding.
    header.stride = (std::uint64_t{header.width} * header.bitsPerPixel + 31) / 32 * 4;
    // For 5 pixels of 24 bits, a row holds 15 bytes and the stride is 16. The height is at least 1
    // here, so height - 1 below can't wrap.
    const std::uint64_t lastRow = (std::uint64_t{header.width} * header.bitsPerPixel + 7) / 8;
    if (!file.has(header.pixelOffset, header.stride * (header.height - 1) + lastRow)) {
        return std::nullopt;
    }
    return header;
}

// The colour masks follow a 40-byte header and are part of the longer ones, which also hold alpha's.
std::optional<std::array<Channel, 4>> readChannels(const FileBytes& file, const BmpHeader& header) {
    // Uncompressed pixels have fixed masks. Each is one run of bits, so dereferencing the results
    // of Channel::of is sound.
    if (header.compression != bitFields) {
        return std::array{*Channel::of(0x00FF0000u), *Channel::of(0x0000FF00u), *Channel::of(0x000000FFu),
                          *Channel::of(0xFF000000u)};
    }
    const std::size_t at = fileHeaderLength + 40;
    if (!file.has(at, 12)) {
        return std::nullopt;
    }
    // Shorter headers end before offset 66, and what stands there is no mask. From 56 bytes on,
    // the field is part of the info header, whose presence readHeader has checked.
    const std::uint32_t alphaMask = header.infoLength >= 56 ? file.little32(at + 12) : 0;
    std::array<std::optional<Channel>, 4> channels = {
        Channel::of(file.little32(at)), Channel::of(file.little32(at + 4)),
        Channel::of(file.little32(at + 8)), Channel::of(alphaMask)};
    if (!std::all_of(channels.begin(), channels.end(),
                     [](const auto& channel) { return channel.has_value(); })) {
        return std::nullopt;
    }
    return std::array{*channels[0], *channels[1], *channels[2], *channels[3]};
}

// The palette of an 8-bit file: as many entries as the header counts (256 when it says 0), each
// blue, green, red and a byte that is not alpha.
std::optional<std::vector<std::uint32_t>> readPalette(const FileBytes& file, const BmpHeader& header) {
    const std::uint32_t counted = file.little32(46);
    const std::uint32_t entries = counted == 0 ? 256 : counted;
    const std::size_t at = fileHeaderLength + header.infoLength;
    // An 8-bit index can't reach past 256 entries, so a larger count is refused before it sizes
    // the vector.
    if (entries > 256 || !file.has(at, std::uint64_t{entries} * 4)) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> palette(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        palette[i] =
            opaque | file.byte(at + 4 * i + 2) << 16 | file.byte(at + 4 * i + 1) << 8 | file.byte(at + 4 * i);
    }
    return palette;
}

std::uint32_t* rowOf(Image& image, const BmpHeader& header, std::uint32_t fileRow) {
    // A positive height means that the file starts with the bottom row: with height 3, file row 0
    // goes to y = 2. The image must already be allocated at the header's size.
    const std::uint32_t y = header.topDown ? fileRow : header.height - 1 - fileRow;
    return image.pixels.data() + static_cast<std::size_t>(y) * image.width;
}

bool decodePalettised(const FileBytes& file, const BmpHeader& header, Image& image) {
    const auto palette = readPalette(file, header);
    if (!palette) {
        return false;
    }
    for (std::uint32_t fileRow = 0; fileRow < header.height; ++fileRow) {
        const std::size_t at = header.pixelOffset + static_cast<std::size_t>(header.stride * fileRow);
        std::uint32_t* row = rowOf(image, header, fileRow);
        for (std::uint32_t x = 0; x < header.width; ++x) {
            const std::uint32_t index = file.byte(at + x);
            // A short palette leaves some indices without a colour: with 16 entries, index 16
            // fails the whole decode, though earlier pixels are already written.
            if (index >= palette->size()) {
                return false;
            }
            row[x] = (*palette)[index];
        }
    }
    return true;
}

// Has no way to fail: readHeader has checked the range, and every byte triple is a valid colour.
void decode24Bit(const FileBytes& file, const BmpHeader& header, Image& image) {
    for (std::uint32_t fileRow = 0; fileRow < header.height; ++fileRow) {
        const std::size_t at = header.pixelOffset + static_cast<std::size_t>(header.stride * fileRow);
        std::uint32_t* row = rowOf(image, header, fileRow);
        for (std::uint32_t x = 0; x < header.width; ++x) {
            const std::size_t pixel = at + 3 * std::size_t{x};
            row[x] = opaque | file.byte(pixel + 2) << 16 | file.byte(pixel + 1) << 8 | file.byte(pixel);
        }
    }
}

// A 32-bit file whose alpha is 0 everywhere was written without alpha: it is shown opaque.
bool decode32Bit(const FileBytes& file, const BmpHeader& header, Image& image) {
    const auto channels = readChannels(file, header);
    if (!channels) {
        return false;
    }
    const auto& [red, green, blue, alpha] = *channels;
    // Gathers the alpha bits of all pixels, and so stays 0 only if each alpha is 0. Without an
    // alpha mask every pixel counts as 255, and the repair below is skipped.
    std::uint32_t alphaSeen = 0;
    for (std::uint32_t fileRow = 0; fileRow < header.height; ++fileRow) {
        const std::size_t at = header.pixelOffset + static_cast<std::size_t>(header.stride * fileRow);
        std::uint32_t* row = rowOf(image, header, fileRow);
        for (std::uint32_t x = 0; x < header.width; ++x) {
            const std::uint32_t pixel = file.little32(at + 4 * std::size_t{x});
            const std::uint32_t a = alpha.mask == 0 ? 255 : alpha.of8Bits(pixel);
            alphaSeen |= a;
            row[x] = a << 24 | red.of8Bits(pixel) << 16 | green.of8Bits(pixel) << 8 | blue.of8Bits(pixel);
        }
    }
    if (alphaSeen == 0) {
        // The alpha bits are all 0 here, so OR sets them and leaves the colours alone.
        std::for_each(image.pixels.begin(), image.pixels.end(),
                      [](std::uint32_t& pixel) { pixel |= opaque; });
    }
    return true;
}

} // namespace

// Tests the signature alone; a damaged header is still recognised here and refused by readHeader.
bool isBmp(const FileBytes& file) {
    return file.startsWith("BM");
}

Result measureBmp(const FileBytes& file, ImageSize& size) {
    const auto header = readHeader(file);
    if (!header) {
        return D3DXERR_INVALIDDATA;
    }
    size = {header->width, header->height};
    return D3D_OK;
}

Result decodeBmp(const FileBytes& file, Image& image) {
    const auto header = readHeader(file);
    if (!header || !allocateImage(image, header->width, header->height)) {
        return D3DXERR_INVALIDDATA;
    }
    bool decoded = true;
    switch (header->bitsPerPixel) {
    case 8:
        decoded = decodePalettised(file, *header, image);
        break;
    case 24:
        decode24Bit(file, *header, image);
        break;
    // Means 32 bits, the one other depth that readHeader lets through.
    default:
        decoded = decode32Bit(file, *header, image);
        break;
    }
    return decoded ? D3D_OK : D3DXERR_INVALIDDATA;
}

} // namespace platform::gfx::codec
