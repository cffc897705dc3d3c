// A plain image file (PNG, JPEG, BMP, TGA or anything else) measured from its header, loaded as a
// texture and as a full-screen picture: every damaged file must end in the load's IOException, and a
// picture that loads must have the size its header measured.
#include "graphics/draw/packed_image.h"
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "tests/fuzz/fuzz_world.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("image/fuzz.png", data, size);
    platform::gfx::ImageSize measured;
    const bool known = zolt::dxt::material::measureImageFile(u"image/fuzz.png", measured);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::Texture texture;
        texture.load(u"image/fuzz.png", world.device());
        if (!known || static_cast<int>(measured.width) != texture.getImageWidth() ||
            static_cast<int>(measured.height) != texture.getImageHeight()) {
            std::abort();
        }
    });
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::SurfaceImage picture;
        zolt::dxt::material::SurfaceImage::load(world.device(), u"image/fuzz.png", picture);
    });
    world.forgetRecords();
    return 0;
}
