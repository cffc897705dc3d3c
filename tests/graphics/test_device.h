// Graphics fixtures of the framework's tests: a software-rendered device on a hidden window, image
// "files" that spell out their own pixels, and the packed picture container around such a file.
#pragma once

#include "platform/gfx/direct3d.h"
#include "platform/gfx/image_decoder.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/sdl/sdl_device.h"
#include "platform/window/sdl/sdl_window_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zolt::dxt::test {

// The reference (software) device, drawing into a back buffer of the given size.
class SoftwareDevice {
public:
    SoftwareDevice() = default;
    SoftwareDevice(const SoftwareDevice&) = delete;
    SoftwareDevice& operator=(const SoftwareDevice&) = delete;
    ~SoftwareDevice();

    // Empty when the device is ready, else why it could not be made (no video at all).
    std::string open(int width, int height);
    platform::gfx::sdl::SdlDevice& get() { return *device_; }
    platform::gfx::PixelBuffer readBack();

private:
    platform::window::sdl::SdlWindowSystem windows_;
    platform::window::Window* window_ = nullptr;
    std::unique_ptr<platform::gfx::Direct3D> direct3d_;
    std::unique_ptr<platform::gfx::sdl::SdlDevice> device_;
};

// An image file of horizontal bands of equal height, one colour each, top to bottom: "BANDS w h c..."
// with the colours in hexadecimal ARGB. BandDecoder decodes exactly these.
std::string bandImage(int width, int height, const std::vector<std::uint32_t>& colours);

class BandDecoder final : public platform::gfx::ImageDecoder {
public:
    platform::gfx::Result decode(std::span<const std::byte> file, platform::gfx::Image& image) override;
};

// The packed picture container: the plain header (version, flags, width, height, unpacked size), then
// the zlib stream of the image file with every byte XORed with the key's low byte.
std::string packPicture(const std::string& imageFile, int width, int height, std::uint32_t key);

} // namespace zolt::dxt::test
