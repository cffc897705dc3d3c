// Image files the texture tests make: small PNG pictures and the packed container around them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zolt::dxt::test {

// A PNG of width × height ARGB pixels (rows top to bottom), stored with its alpha.
std::string makePng(int width, int height, const std::vector<std::uint32_t>& argb);
// A PNG of palette indices (rows top to bottom), the palette's alphas in its tRNS chunk.
std::string makePalettePng(int width, int height, const std::vector<std::uint32_t>& palette,
                           const std::vector<std::uint8_t>& indices);
// A PNG of one colour.
std::string makeSolidPng(int width, int height, std::uint32_t argb);
// A PNG whose header names the given size (its checksum right, so that a decoder believes it) and
// whose pixels are those of a 2 × 2 picture.
std::string pngClaiming(std::uint32_t width, std::uint32_t height);

struct PackedHeader {
    std::int32_t version = 1;
    std::uint8_t flags = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Without a value, the image file's own size.
    std::optional<std::int32_t> unpackedSize;
};

// The packed container: the plain header, then the zlib stream of the image file with every byte
// XORed with the key's low byte.
std::string packImage(const std::string& imageFile, PackedHeader header, std::uint32_t key);

} // namespace zolt::dxt::test
