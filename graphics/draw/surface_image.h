// SurfaceImage: a full-screen picture held as a device surface in the back buffer's format, copied
// to the back buffer by the draw context.
#pragma once

#include "platform/gfx/device.h"

#include <memory>

namespace zolt::dxt::material {

struct SurfaceImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<platform::gfx::Surface> surface;

    // Loads a ".zsf" packed picture (its size from the header) or a plain image file (its own size)
    // into a new surface. A missing file raises FileNotFoundException; a missing back buffer, a surface
    // that cannot be made or an image that cannot be read raise IOException, and leave the image empty.
    static bool load(platform::gfx::Device& device, const char16_t* path, SurfaceImage& image);
};

} // namespace zolt::dxt::material
