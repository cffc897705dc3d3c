#include "tests/e2e/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace e2e {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

double brightness(std::uint32_t rgb) {
    return 0.299 * channel(rgb, 16) + 0.587 * channel(rgb, 8) + 0.114 * channel(rgb, 0);
}

// The pixels that make the picture's content: those clearly brighter than a dark background.
constexpr double brightPixel = 96.0;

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
    if (newWidth == width && newHeight == height) {
        return *this;
    }
    Picture scaled{newWidth, newHeight,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(newWidth) * newHeight)};
    for (int y = 0; y < newHeight; ++y) {
        const double sourceY = std::clamp((y + 0.5) * height / newHeight - 0.5, 0.0, height - 1.0);
        const int y0 = static_cast<int>(sourceY);
        const int y1 = std::min(y0 + 1, height - 1);
        for (int x = 0; x < newWidth; ++x) {
            const double sourceX = std::clamp((x + 0.5) * width / newWidth - 0.5, 0.0, width - 1.0);
            const int x0 = static_cast<int>(sourceX);
            const int x1 = std::min(x0 + 1, width - 1);
            const std::uint32_t top = blend(at(x0, y0), at(x1, y0), sourceX - x0);
            const std::uint32_t bottom = blend(at(x0, y1), at(x1, y1), sourceX - x0);
            scaled.rgb[static_cast<std::size_t>(y) * newWidth + x] = blend(top, bottom, sourceY - y0);
        }
    }
    return scaled;
}

std::optional<Picture> loadPicture(const std::string& path, std::string& error) {
    const SurfacePointer loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    const SurfacePointer pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Picture picture{pixels->w, pixels->h, {}};
    picture.rgb.reserve(static_cast<std::size_t>(pixels->w) * pixels->h);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            picture.rgb.push_back(row[x] & 0xFFFFFF);
        }
    }
    return picture;
}

bool savePicture(const Picture& picture, const std::string& path, std::string& error) {
    std::vector<std::uint32_t> argb(picture.rgb.size());
    std::transform(picture.rgb.begin(), picture.rgb.end(), argb.begin(),
                   [](std::uint32_t rgb) { return rgb | 0xFF000000u; });
    const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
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
        matching += largest <= limits.pixelTolerance ? 1 : 0;
        if (brightness(expected.rgb[i]) >= brightPixel) {
            shotBright += brightness(shot.rgb[i]);
            expectedBright += brightness(expected.rgb[i]);
        }
    }
    if (expectedBright == 0.0) {
        // A picture without bright parts is judged by its brightness as a whole.
        shotBright = meanBrightness(shot);
        expectedBright = std::max(meanBrightness(expected), 1.0);
    }
    Likeness likeness;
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
    return picture.rgb.empty() ? 0.0 : sum / static_cast<double>(picture.rgb.size());
}

} // namespace e2e
