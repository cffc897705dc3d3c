// A plain image file (PNG, JPEG, BMP, TGA or anything else) loaded as a texture and as a full-screen
// picture: every damaged file must end in the load's IOException.
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("image/fuzz.png", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::Texture texture;
        texture.load(u"image/fuzz.png", world.device());
    });
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::SurfaceImage picture;
        zolt::dxt::material::SurfaceImage::load(world.device(), u"image/fuzz.png", picture);
    });
    world.forgetRecords();
    return 0;
}
