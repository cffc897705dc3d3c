// The packed image container (header, keyed zlib body, the picture inside) loaded as a ".ztx" texture
// and as a ".zsf" full-screen picture.
#include "graphics/draw/surface_image.h"
#include "graphics/draw/texture.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("image/fuzz.ztx", data, size);
    world.writeFile("image/fuzz.zsf", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::Texture texture;
        texture.load(u"image/fuzz.ztx", world.device());
    });
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::dxt::material::SurfaceImage picture;
        zolt::dxt::material::SurfaceImage::load(world.device(), u"image/fuzz.zsf", picture);
    });
    world.forgetRecords();
    return 0;
}
