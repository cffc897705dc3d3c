// Pictures the GUI and logo tests make: images of horizontal colour bands, written as PNG files or
// wrapped in the packed picture container.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolt::dxt::test {

// width × height ARGB pixels in bands of equal height, one colour each, top to bottom.
std::vector<std::uint32_t> bands(int width, int height, const std::vector<std::uint32_t>& colours);

// Writes the band image as a PNG file; false when it cannot be written.
bool writeBandPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& colours);

// Writes the band image as a packed picture: the plain header (version, flags, width, height,
// unpacked size), then the zlib stream of its PNG file with every byte XORed with the key's low byte.
bool writePackedBands(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& colours, std::uint32_t key);

} // namespace zolt::dxt::test
