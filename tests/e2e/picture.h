// A picture as the player sees it: RGB pixels (0xRRGGBB, rows top to bottom), read from and written to
// PNG files, and its comparison with a reference picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    // The picture resampled to a size (bilinear), as a scaled presentation would show it.
    Picture scaledTo(int newWidth, int newHeight) const;
};

// Reads a PNG; on failure the reason is in `error`.
std::optional<Picture> loadPicture(const std::string& path, std::string& error);
bool savePicture(const Picture& picture, const std::string& path, std::string& error);

// How far a shot lies from the reference, and whether it shows it. A pixel matches when none of its
// channels differs by more than the tolerance; the reference's bright pixels must be about as
// bright in the shot, so that a black (or faded) shot of a dark picture is not taken for it.
struct Likeness {
    double matchingFraction = 0.0;
    double meanDifference = 0.0;
    double brightnessRatio = 0.0;
    bool shows = false;
    std::string describe() const;
};

struct LikenessLimits {
    int pixelTolerance = 48;
    double minimumMatchingFraction = 0.95;
    double maximumMeanDifference = 12.0;
    double minimumBrightnessRatio = 0.85;
    double maximumBrightnessRatio = 1.15;
};

// Compares the shot with the reference scaled to the shot's size.
Likeness compare(const Picture& shot, const Picture& reference, const LikenessLimits& limits);

// The mean brightness of a picture, 0 (black) to 255 (white).
double meanBrightness(const Picture& picture);

} // namespace e2e
