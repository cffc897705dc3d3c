/*
 * Renders the pictures the content tools draw and checks names, sizes, opacity and where there is
 * ink. Pictures are looked up by name or walked in full, drawn to a cairo surface, and then either
 * encoded to PNG and read back or probed pixel by pixel. A menu plate holds two looks stacked in
 * one picture, the normal one in the upper half and the lit one below, and the plate checks rest
 * on that split.
 */
#include "content/tools/pictures/pictures.h"

#include "content/tools/encoding/packed_image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace vesk::content;
using namespace vesk::content::pictures;

std::uint8_t alphaAt(cairo_surface_t* surface, int x, int y) {
    // The stride counts bytes and can exceed width * 4, so rows are stepped in bytes before the
    // cast to pixels. Reading a pixel as one 32-bit word puts the alpha of an ARGB32 surface in
    // the top eight bits on either byte order.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

TEST(Pictures, EveryPictureBecomesAPngOfItsSize) {
    for (const Picture& picture : allPictures()) {
        const Surface surface = renderPicture(picture);
        const Bytes png = encodePng(surface.get());
        const ImageSize size = readPngSize(png);
        EXPECT_EQ(size.width, picture.width) << picture.name;
        EXPECT_EQ(size.height, picture.height) << picture.name;
        // Offset 25 is the colour type: 8 bytes of signature, 8 of chunk length and type, 8 of
        // width and height, then 1 of bit depth.
        EXPECT_EQ(png.at(25), picture.opaque ? 2 : 6) << picture.name << ": PNG colour type RGB or RGBA";
    }
    EXPECT_THROW(findPicture("logo2"), std::invalid_argument);
}

TEST(Pictures, TheGameLoadsThePicturesItAsksFor) {
    const struct {
        const char* name;
        int width;
        int height;
    } expected[] = {{"logo", 800, 600}, {"icon", 32, 32}, {"small_icon", 16, 16}};
    for (const auto& e : expected) {
        const Picture& picture = findPicture(e.name);
        EXPECT_EQ(picture.width, e.width) << e.name;
        EXPECT_EQ(picture.height, e.height) << e.name;
    }
    EXPECT_TRUE(findPicture("logo").opaque) << "a full-screen picture";
}

// Whether any pixel in the rows top..bottom is not fully transparent.
bool anyInk(cairo_surface_t* surface, int top, int bottom) {
    // The bottom row is excluded, so for a plate 128 high the calls with 0 to 64 and 64 to 128
    // share no row.
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            if (alphaAt(surface, x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

bool halvesDiffer(cairo_surface_t* surface) {
    const int half = cairo_image_surface_get_height(surface) / 2;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Whole rows are compared, row padding included. Since 2 * half is at most the height, the
    // second range stays inside the pixel data even for an odd height.
    return !std::equal(data, data + half * stride, data + half * stride);
}

TEST(Pictures, TheMenuScreensGetTheirBackgroundsAndPlatesOfTwoLooks) {
    const struct {
        const char* name;
        int width;
        int height;
    } backgrounds[] = {{"title", 800, 600}, {"config", 800, 600}},
      plates[] = {{"menu_start", 256, 128},    {"menu_config", 256, 128},   {"menu_end", 256, 128},
                  {"config_screen", 256, 128}, {"config_bgm", 256, 128},    {"config_se", 256, 128},
                  {"config_key", 256, 128},    {"config_return", 256, 128}, {"config_window", 128, 64},
                  {"config_full", 128, 64},    {"key1", 256, 128},          {"key2", 256, 128},
                  {"key3", 256, 128},          {"key4", 256, 128}};
    for (const auto& e : backgrounds) {
        const Picture& picture = findPicture(e.name);
        EXPECT_EQ(picture.width, e.width) << e.name;
        EXPECT_EQ(picture.height, e.height) << e.name;
        EXPECT_TRUE(picture.opaque) << e.name << " is copied to the screen as a full-screen surface";
    }
    for (const auto& e : plates) {
        const Picture& picture = findPicture(e.name);
        EXPECT_EQ(picture.width, e.width) << e.name;
        EXPECT_EQ(picture.height, e.height) << e.name;
        EXPECT_FALSE(picture.opaque) << e.name;
        const Surface surface = renderPicture(picture);
        const int half = picture.height / 2;
        EXPECT_TRUE(anyInk(surface.get(), 0, half)) << e.name << ": the normal look";
        EXPECT_TRUE(anyInk(surface.get(), half, picture.height)) << e.name << ": the lit look";
        // The two ink checks would also pass if the same look were drawn twice, so the halves must
        // differ as well.
        EXPECT_TRUE(halvesDiffer(surface.get())) << e.name << ": the lit look shows";
        EXPECT_EQ(alphaAt(surface.get(), 0, 0), 0) << e.name << ": transparent around the plate";
    }
}

TEST(Pictures, IconsAreRoundOnATransparentGround) {
    for (const char* name : {"icon", "small_icon"}) {
        const Surface surface = renderPicture(findPicture(name));
        const int size = cairo_image_surface_get_width(surface.get());
        // The first corner is spelled out as a std::pair because the bare braces after it give the
        // compiler no type to deduce. For a size of 32 the corners lie at 0 and 31.
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(alphaAt(surface.get(), x, y), 0) << name << " corner " << x << "," << y;
        }
        EXPECT_EQ(alphaAt(surface.get(), size / 2, size / 2), 255) << name << " centre";
    }
}

} // namespace
