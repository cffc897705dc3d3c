// The real image decoder: tells a file's format by its signature and decodes PNG, JPEG, BMP and TGA
// files straight into ARGB pixels, within the image budget; any other file is refused.
#pragma once

#include "platform/gfx/image_decoder.h"

namespace platform::gfx::codec {

class ImageFileDecoder final : public ImageDecoder {
public:
    Result decode(std::span<const std::byte> file, Image& image) override;
    // From the header alone: no pixel is allocated.
    Result measure(std::span<const std::byte> file, ImageSize& size) override;
};

} // namespace platform::gfx::codec
