#include "content/tools/pictures/pictures.h"

#include "content/tools/encoding/packed_image.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace vesk::content;
using namespace vesk::content::pictures;

std::uint8_t alphaAt(cairo_surface_t* surface, int x, int y) {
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

TEST(Pictures, IconsAreRoundOnATransparentGround) {
    for (const char* name : {"icon", "small_icon"}) {
        const Surface surface = renderPicture(findPicture(name));
        const int size = cairo_image_surface_get_width(surface.get());
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(alphaAt(surface.get(), x, y), 0) << name << " corner " << x << "," << y;
        }
        EXPECT_EQ(alphaAt(surface.get(), size / 2, size / 2), 255) << name << " centre";
    }
}

} // namespace
