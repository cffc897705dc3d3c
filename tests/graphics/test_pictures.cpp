/*
 * Generates pictures of horizontal colour bands and stores them as PNG files or in the packed
 * container. The packed form is built on the plain one: the PNG is written beside the target, read
 * back as bytes, deleted, then compressed, XORed and placed after a header.
 */
#include "tests/graphics/test_pictures.h"

#include "tests/graphics/sdl_draw_target.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zolt::dxt::test {
namespace {

void appendLittle32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

// A file that cannot be opened gives an empty string, not an error.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string packedBody(const std::string& imageFile, std::uint32_t key) {
    uLongf packedSize = compressBound(static_cast<uLong>(imageFile.size()));
    std::string body(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(body.data()), &packedSize,
             reinterpret_cast<const Bytef*>(imageFile.data()), static_cast<uLong>(imageFile.size()));
    // Cuts off the unused part of the worst-case buffer before the XOR, which would otherwise turn
    // it into trailing data.
    body.resize(packedSize);
    for (char& byte : body) {
        byte = static_cast<char>(byte ^ static_cast<char>(key & 0xFF));
    }
    return body;
}

} // namespace

std::vector<std::uint32_t> bands(int width, int height, const std::vector<std::uint32_t>& colours) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        // Rounding down gives earlier bands the spare rows: with 5 rows and 2 colours, rows 0 to 2
        // take the first and rows 3 and 4 the second. At least one colour is needed.
        pixels.insert(pixels.end(), static_cast<std::size_t>(width), colours[y * colours.size() / height]);
    }
    return pixels;
}

bool writeBandPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& colours) {
    return vesk::testing::writePng(path, width, height, bands(width, height, colours));
}

bool writePackedBands(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& colours, std::uint32_t key) {
    // The temporary name extends the target's, so "logo.zsf" goes through "logo.zsf.png"; a file
    // already there is overwritten and removed.
    const std::string png = path + ".png";
    if (!writeBandPng(png, width, height, colours)) {
        return false;
    }
    const std::string imageFile = readBytes(png);
    std::filesystem::remove(png);
    std::string out;
    appendLittle32(out, 1);
    out.push_back(0);
    appendLittle32(out, static_cast<std::uint32_t>(width));
    appendLittle32(out, static_cast<std::uint32_t>(height));
    // Stores the PNG's size before compression, which is the length a reader gets after inflating
    // the body.
    appendLittle32(out, static_cast<std::uint32_t>(imageFile.size()));
    out += packedBody(imageFile, key);
    std::ofstream(path, std::ios::binary) << out;
    return true;
}

} // namespace zolt::dxt::test
