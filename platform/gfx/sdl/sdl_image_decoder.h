// Image decoding by SDL2_image: BMP, PNG, JPEG, TGA and GIF files from memory into ARGB pixels.
#pragma once

#include "platform/gfx/image_decoder.h"

namespace platform::gfx::sdl {

class SdlImageDecoder final : public ImageDecoder {
public:
    Result decode(std::span<const std::byte> file, Image& image) override;
};

} // namespace platform::gfx::sdl
