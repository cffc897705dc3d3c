/*
 * Turns PNG files into packed 0xRRGGBB pixels and back through libspng, resamples pictures, and
 * judges whether a shot shows a reference. Loading decodes to RGBA bytes and keeps only the
 * colour; saving encodes into memory first and then writes the file. The comparison first scales
 * the reference to the shot's size, so both pixel arrays can be walked with one index. That single
 * walk gathers the sums from which the three measures and the verdict are worked out.
 */
#include "tests/e2e/picture.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace e2e {

namespace {

// Lets a unique_ptr own the libspng context, so each early or normal return of the functions below
// releases it.
struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using PngContext = std::unique_ptr<spng_ctx, ContextFree>;

std::string reasonOf(int error) {
    return spng_strerror(error);
}

// Decodes a PNG file's bytes to 8-bit RGBA; 0 or the decoder's error.
int decodeRgba(const std::string& bytes, spng_ihdr& header, std::vector<unsigned char>& rgba) {
    // Each step runs only while result is 0, so the first error is the one returned. libspng reads
    // from the caller's bytes without copying them, so they must outlive this context.
    const PngContext context(spng_ctx_new(0));
    std::size_t length = 0;
    int result = spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    if (result == 0) {
        result = spng_get_ihdr(context.get(), &header);
    }
    if (result == 0) {
        result = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &length);
    }
    // The decoder's own length sizes the buffer, four bytes for each pixel, and the buffer must
    // have that size before decoding starts.
    if (result == 0) {
        rgba.resize(length);
        result = spng_decode_image(context.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0);
    }
    return result;
}

// A shift of 16 picks red, 8 green and 0 blue, each as 0 to 255. For 0xE0C080 a shift of 8 gives
// 0xC0, which is 192.
int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// The weights add up to 1, so the result stays on the 0 to 255 scale of a channel. 0xC8A050 (200,
// 160, 80) gives 59.8 + 93.92 + 9.12 = 162.84.
double brightness(std::uint32_t rgb) {
    return 0.299 * channel(rgb, 16) + 0.587 * channel(rgb, 8) + 0.114 * channel(rgb, 0);
}

// The pixels that make the picture's content: those clearly brighter than a dark background.
constexpr double brightPixel = 96.0;

// Mixes channel by channel: weight 0 gives a, weight 1 gives b. The weight must lie in 0 to 1, or
// a channel could leave its eight bits and spill into its neighbour. Channels 0 and 200 with
// weight 0.25 give 50.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, double weight) {
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const double value = channel(a, shift) * (1.0 - weight) + channel(b, shift) * weight;
        result |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return result;
}

} // namespace

Picture Picture::scaledTo(int newWidth, int newHeight) const {
    // An equal size needs no resampling. Past this point the source must be at least one pixel
    // wide and high, since the clamps below use height - 1 and width - 1 as upper bounds.
    if (newWidth == width && newHeight == height) {
        return *this;
    }
    Picture scaled{newWidth, newHeight,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(newWidth) * newHeight)};
    for (int y = 0; y < newHeight; ++y) {
        // Pixel centres, not corners, are mapped onto each other, hence the two halves. Growing 2
        // rows to 4 gives -0.25, 0.25, 0.75 and 1.25, and the clamp turns the outer two into 0 and
        // 1.
        const double sourceY = std::clamp((y + 0.5) * height / newHeight - 0.5, 0.0, height - 1.0);
        const int y0 = static_cast<int>(sourceY);
        // In the last row y1 falls back to y0, so nothing is read below the picture; x1 does the
        // same at the right edge.
        const int y1 = std::min(y0 + 1, height - 1);
        for (int x = 0; x < newWidth; ++x) {
            const double sourceX = std::clamp((x + 0.5) * width / newWidth - 0.5, 0.0, width - 1.0);
            const int x0 = static_cast<int>(sourceX);
            const int x1 = std::min(x0 + 1, width - 1);
            // Two blends along x, in the upper and the lower row, are then mixed along y by the
            // fraction of sourceY.
            const std::uint32_t top = blend(at(x0, y0), at(x1, y0), sourceX - x0);
            const std::uint32_t bottom = blend(at(x0, y1), at(x1, y1), sourceX - x0);
            scaled.rgb[static_cast<std::size_t>(y) * newWidth + x] = blend(top, bottom, sourceY - y0);
        }
    }
    return scaled;
}

std::optional<Picture> loadPicture(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    spng_ihdr header{};
    std::vector<unsigned char> rgba;
    if (const int result = decodeRgba(bytes, header, rgba); result != 0) {
        error = "cannot read " + path + ": " + reasonOf(result);
        return std::nullopt;
    }
    Picture picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
    picture.rgb.reserve(rgba.size() / 4);
    // Steps over R, G, B and A. The alpha byte is dropped without blending, so a transparent pixel
    // keeps its stored colour.
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4) {
        picture.rgb.push_back(std::uint32_t{rgba[at]} << 16 | std::uint32_t{rgba[at + 1]} << 8 |
                              rgba[at + 2]);
    }
    return picture;
}

bool savePicture(const Picture& picture, const std::string& path, std::string& error) {
    std::vector<unsigned char> rgb;
    rgb.reserve(picture.rgb.size() * 3);
    for (const std::uint32_t pixel : picture.rgb) {
        for (const int shift : {16, 8, 0}) {
            rgb.push_back(static_cast<unsigned char>(pixel >> shift & 0xFF));
        }
    }
    const PngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    // The fields are positional: after the size come bit depth and colour type, then compression,
    // filter and interlace methods, all 0. Depth and type must fit the three bytes per pixel
    // packed above.
    spng_ihdr header{static_cast<std::uint32_t>(picture.width),
                     static_cast<std::uint32_t>(picture.height),
                     8,
                     SPNG_COLOR_TYPE_TRUECOLOR,
                     0,
                     0,
                     0};
    // Has to be set before encoding, because the finished PNG is fetched from memory below.
    int result = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (result == 0) {
        result = spng_set_ihdr(context.get(), &header);
    }
    if (result == 0) {
        result = spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // libspng hands over a malloc'ed buffer, which is why std::free releases it. After an earlier
    // error the call is skipped and result keeps that error's code.
    const std::unique_ptr<void, decltype(&std::free)> png(
        result == 0 ? spng_get_png_buffer(context.get(), &length, &result) : nullptr, &std::free);
    std::ofstream file(path, std::ios::binary);
    if (png) {
        file.write(static_cast<const char*>(png.get()), static_cast<std::streamsize>(length));
    }
    if (!png || !file) {
        // Only an encoder error adds a reason; a file that could not be opened or written leaves
        // result at 0, and the message ends with the path.
        error = "cannot write " + path + (result != 0 ? ": " + reasonOf(result) : std::string());
        return false;
    }
    return true;
}

std::string Likeness::describe() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%.1f %% of the pixels match, mean difference %.1f, brightness %.0f %% of the "
                  "reference's",
                  matchingFraction * 100.0, meanDifference, brightnessRatio * 100.0);
    return text;
}

Likeness compare(const Picture& shot, const Picture& reference, const LikenessLimits& limits) {
    const Picture expected = reference.scaledTo(shot.width, shot.height);
    std::size_t matching = 0;
    double difference = 0.0;
    double shotBright = 0.0;
    double expectedBright = 0.0;
    for (std::size_t i = 0; i < shot.rgb.size(); ++i) {
        int largest = 0;
        for (int shift : {16, 8, 0}) {
            const int channelDifference =
                std::abs(channel(shot.rgb[i], shift) - channel(expected.rgb[i], shift));
            largest = std::max(largest, channelDifference);
            difference += channelDifference;
        }
        // A pixel matches by its worst channel, while the mean difference adds up all three
        // channels.
        matching += largest <= limits.pixelTolerance ? 1 : 0;
        // The reference alone decides which pixels count as bright. A black shot therefore still
        // adds to expectedBright, and its ratio falls to 0.
        if (brightness(expected.rgb[i]) >= brightPixel) {
            shotBright += brightness(shot.rgb[i]);
            expectedBright += brightness(expected.rgb[i]);
        }
    }
    // The exact comparison is sound: a single bright pixel would have added at least 96.
    if (expectedBright == 0.0) {
        // A picture without bright parts is judged by its brightness as a whole.
        shotBright = meanBrightness(shot);
        // The floor of 1.0 keeps the division below defined when the reference is entirely black.
        expectedBright = std::max(meanBrightness(expected), 1.0);
    }
    Likeness likeness;
    // At least 1, so that an empty shot does not divide by zero.
    const double pixels = static_cast<double>(std::max<std::size_t>(shot.rgb.size(), 1));
    likeness.matchingFraction = static_cast<double>(matching) / pixels;
    likeness.meanDifference = difference / (3.0 * pixels);
    likeness.brightnessRatio = shotBright / expectedBright;
    likeness.shows = likeness.matchingFraction >= limits.minimumMatchingFraction &&
                     likeness.meanDifference <= limits.maximumMeanDifference &&
                     likeness.brightnessRatio >= limits.minimumBrightnessRatio &&
                     likeness.brightnessRatio <= limits.maximumBrightnessRatio;
    return likeness;
}

double meanBrightness(const Picture& picture) {
    double sum = 0.0;
    for (std::uint32_t rgb : picture.rgb) {
        sum += brightness(rgb);
    }
    // An empty picture counts as black instead of dividing by zero.
    return picture.rgb.empty() ? 0.0 : sum / static_cast<double>(picture.rgb.size());
}

} // namespace e2e
