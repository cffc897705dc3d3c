/*
 * Checks the picture comparison, the scaling and the PNG round trip on small synthetic pictures. A
 * table of pixel changes turns one logo-like reference into shots that must be accepted or
 * rejected under the default limits. Further tests cover a shifted picture, a reference of another
 * size, a reference without bright parts, exact values of the resampling and a missing file.
 */
#include "tests/e2e/picture.h"

#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

constexpr int width = 80;
constexpr int height = 60;

// Fractions are cut off and each channel stops at 255: 224 * 1.4 = 313.6 becomes 255, while 224 *
// 0.8 = 179.2 becomes 179.
std::uint32_t scaledColour(std::uint32_t rgb, double factor) {
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const int value = static_cast<int>(((rgb >> shift) & 0xFF) * factor);
        result |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
    }
    return result;
}

// Like the logo: a dark background with a bright emblem and a lighter band of text.
Picture logoLike() {
    Picture picture{width, height, std::vector<std::uint32_t>(width * height, 0x141024)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The strict bounds make the emblem 23 x 23 pixels (x 29 to 51, y 9 to 31), and the
            // band is 60 x 6. Together they are 889 of 4800 pixels, and only they exceed the
            // brightness of 96 that compare() treats as bright.
            if (std::abs(x - 40) < 12 && std::abs(y - 20) < 12) {
                picture.rgb[y * width + x] = 0xE0C080;
            } else if (y >= 40 && y < 46 && x >= 10 && x < 70) {
                picture.rgb[y * width + x] = 0xC8A050;
            }
        }
    }
    return picture;
}

// Hands each pixel and its row-major index to the change, so a case can vary its effect over the
// picture.
Picture transformed(const Picture& picture, std::uint32_t (*change)(std::uint32_t, int)) {
    Picture result = picture;
    for (std::size_t i = 0; i < result.rgb.size(); ++i) {
        result.rgb[i] = change(result.rgb[i], static_cast<int>(i));
    }
    return result;
}

// The change is a plain function pointer, so the lambdas in the table must not capture anything.
struct ShotCase {
    const char* name;
    std::uint32_t (*change)(std::uint32_t rgb, int index);
    bool shows;
};

// The dark background alone does not decide a case: in "black" and "flat grey" its 3911 pixels
// stay within the tolerance of 48, but that is 81 %, short of 95 %. "almost faded in" passes two
// limits: its largest channel difference is 45 and its mean difference about 10.6. Only the
// brightness ratio near 0.8, below 0.85, rejects it.
const ShotCase shotCases[] = {
    {"identical", [](std::uint32_t rgb, int) { return rgb; }, true},
    {"filtered: every channel off by a little", [](std::uint32_t rgb, int i) { return rgb ^ (i % 7); }, true},
    {"black", [](std::uint32_t, int) { return std::uint32_t{0}; }, false},
    {"half faded", [](std::uint32_t rgb, int) { return scaledColour(rgb, 0.5); }, false},
    {"almost faded in", [](std::uint32_t rgb, int) { return scaledColour(rgb, 0.8); }, false},
    {"overexposed", [](std::uint32_t rgb, int) { return scaledColour(rgb, 1.4); }, false},
    {"flat grey", [](std::uint32_t, int) { return std::uint32_t{0x404040}; }, false},
    {"white", [](std::uint32_t, int) { return std::uint32_t{0xFFFFFF}; }, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ShotCase& shotCase, std::ostream* out) {
    *out << shotCase.name;
}

class ShotLikenessTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotLikenessTest, JudgesWhetherTheShotShowsTheReference) {
    const Picture reference = logoLike();
    // The empty braces stand for the default limits, so changing a default in LikenessLimits can
    // change these verdicts.
    const Likeness likeness = compare(transformed(reference, GetParam().change), reference, {});
    EXPECT_EQ(likeness.shows, GetParam().shows) << likeness.describe();
}

// GoogleTest takes only letters, digits and underscores in these names, so other characters become
// underscores. The results must stay distinct, or registration fails.
INSTANTIATE_TEST_SUITE_P(Shots, ShotLikenessTest, ::testing::ValuesIn(shotCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
});

TEST(ShotLikeness, AMovedPictureIsNotTheReference) {
    const Picture reference = logoLike();
    Picture moved = reference;
    for (int y = 0; y < height; ++y) {
        // Rotates each row left by 20 pixels, which moves the emblem from x 29..51 to 9..31. The
        // colours stay the same, so only their places can give the shot away.
        std::rotate(moved.rgb.begin() + y * width, moved.rgb.begin() + y * width + 20,
                    moved.rgb.begin() + (y + 1) * width);
    }
    EXPECT_FALSE(compare(moved, reference, {}).shows);
}

TEST(ShotLikeness, AReferenceOfAnotherSizeIsScaledToTheShot) {
    const Picture reference = logoLike();
    // compare() scales the reference with the same method, so both sides hold identical pixels.
    const Picture shot = reference.scaledTo(width * 2, height * 2);
    ASSERT_EQ(shot.width, width * 2);
    ASSERT_EQ(shot.height, height * 2);
    const Likeness likeness = compare(shot, reference, {});
    EXPECT_TRUE(likeness.shows) << likeness.describe();
}

TEST(ShotLikeness, ADarkReferenceIsJudgedByItsOverallBrightness) {
    // 0x30 is 48 in each channel, so no pixel reaches 96 and compare() falls back to mean
    // brightness. The black shot still matches pixel by pixel, as 48 is just within the tolerance;
    // its mean difference of 48 and ratio of 0 reject it.
    const Picture dark{width, height, std::vector<std::uint32_t>(width * height, 0x303030)};
    const Picture black{width, height, std::vector<std::uint32_t>(width * height, 0)};
    EXPECT_TRUE(compare(dark, dark, {}).shows);
    EXPECT_FALSE(compare(black, dark, {}).shows);
}

TEST(PictureScaling, KeepsAFlatColourAndBlendsBetweenPixels) {
    const Picture flat{3, 2, std::vector<std::uint32_t>(6, 0x336699)};
    const Picture grown = flat.scaledTo(7, 5);
    EXPECT_TRUE(
        std::all_of(grown.rgb.begin(), grown.rgb.end(), [](std::uint32_t rgb) { return rgb == 0x336699; }));

    // The four columns sample at 0, 0.25, 0.75 and 1, giving 0, 50, 150 and 200 (0xC8). A height
    // of 1 also covers the case where both blended rows are the same.
    const Picture edge{2, 1, {0x000000, 0xC8C8C8}};
    const Picture between = edge.scaledTo(4, 1);
    EXPECT_EQ(between.at(0, 0), 0x000000u);
    EXPECT_EQ(between.at(3, 0), 0xC8C8C8u);
    EXPECT_GT(between.at(1, 0) & 0xFF, 0u);
    EXPECT_LT(between.at(1, 0) & 0xFF, between.at(2, 0) & 0xFF);
}

TEST(PictureFiles, ASavedPictureReadsBackUnchanged) {
    const platform::files::test::TemporaryDirectory directory;
    const std::string path = (directory.path() / "shot.png").string();
    // Equality can be exact because PNG is lossless and both directions use eight bits per
    // channel.
    const Picture picture = logoLike();
    std::string error;
    ASSERT_TRUE(savePicture(picture, path, error)) << error;
    const auto loaded = loadPicture(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, width);
    EXPECT_EQ(loaded->height, height);
    EXPECT_EQ(loaded->rgb, picture.rgb);
}

TEST(PictureFiles, AMissingFileIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(loadPicture("no/such/reference.png", error));
    EXPECT_NE(error.find("no/such/reference.png"), std::string::npos) << error;
}

} // namespace
} // namespace e2e
