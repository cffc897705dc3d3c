/*
 * Sets up a software-rendered device on an offscreen window and makes picture data that needs no
 * real image format. Opening goes through video start, window class, window, graphics system and
 * device, and gives back the reason at the first step that fails; reading pixels needs an opening
 * that succeeded. The band image is plain text that its decoder turns back into rows of colour,
 * and the packer wraps any image file in a header and a compressed, XORed body.
 */
#include "tests/graphics/test_device.h"

#include "platform/gfx/direct3d.h"
#include "platform/gfx/sdl/sdl_graphics_system.h"

#include <SDL.h>
#include <zlib.h>

#include <cstdlib>
#include <sstream>

namespace zolt::dxt::test {
namespace gfx = platform::gfx;
namespace window = platform::window;

namespace {

window::LRESULT quietProcedure(window::Window*, std::uint32_t, window::WPARAM, window::LPARAM) {
    return 0;
}

// Writes four bytes, lowest first, so 20 becomes 14 00 00 00.
void appendLittle32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

} // namespace

SoftwareDevice::~SoftwareDevice() {
    // The device is destroyed before the window it draws into. After a failed open either may be
    // missing.
    device_.reset();
    if (window_) {
        windows_.destroyWindow(window_);
    }
}

std::string SoftwareDevice::open(int width, int height) {
    // The 0 leaves a video driver that is already set in the environment untouched.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!window::sdl::SdlWindowSystem::startVideo()) {
        return std::string("no SDL video: ") + SDL_GetError();
    }
    if (!windows_.registerClass({0, quietProcedure, u"GraphicsTest"})) {
        return "the window class cannot be registered";
    }
    window_ = windows_.createWindow({u"GraphicsTest", u"test", 0, 0, 0, width, height});
    direct3d_ = gfx::sdl::SdlGraphicsSystem().createDirect3D();
    if (!window_ || !direct3d_) {
        return "no window or graphics system";
    }
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = static_cast<std::uint32_t>(width);
    parameters.backBufferHeight = static_cast<std::uint32_t>(height);
    parameters.backBufferFormat = gfx::D3DFMT_X8R8G8B8;
    parameters.deviceWindow = window_;
    std::unique_ptr<gfx::Device> created;
    if (gfx::failed(direct3d_->createDevice(gfx::DeviceType::REF, window_,
                                            gfx::D3DCREATE_SOFTWARE_VERTEXPROCESSING, parameters, created))) {
        return std::string("no software renderer: ") + SDL_GetError();
    }
    // The device arrives as the base type, but reading back needs the SDL type. Ownership passes
    // from one pointer to the other with release, so exactly one of them deletes it.
    device_.reset(static_cast<gfx::sdl::SdlDevice*>(created.release()));
    return {};
}

// Sizes the buffer from the back buffer's own description. The device pointer is used unchecked,
// so open must have returned an empty string first.
gfx::PixelBuffer SoftwareDevice::readBack() {
    gfx::Surface* backBuffer = nullptr;
    gfx::SurfaceDesc desc;
    device_->getBackBuffer(0, backBuffer);
    backBuffer->getDesc(desc);
    gfx::PixelBuffer pixels(desc.width, desc.height);
    device_->readBackBuffer(pixels);
    return pixels;
}

std::string bandImage(int width, int height, const std::vector<std::uint32_t>& colours) {
    std::ostringstream text;
    // The switch to hexadecimal comes after the sizes, which stay decimal: a 16 by 2 image of
    // 0xFF0000FF reads "BANDS 16 2 ff0000ff".
    text << "BANDS " << width << ' ' << height << std::hex;
    for (const std::uint32_t colour : colours) {
        text << ' ' << colour;
    }
    return text.str();
}

gfx::Result BandDecoder::decode(std::span<const std::byte> file, gfx::Image& image) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(file.data()), file.size()));
    std::string magic;
    // Mirrors the writer: the sizes are read as decimal, then the stream turns to hexadecimal for
    // the colours, which run until no further number can be read.
    text >> magic >> image.width >> image.height >> std::hex;
    std::vector<std::uint32_t> colours;
    for (std::uint32_t colour = 0; text >> colour;) {
        colours.push_back(colour);
    }
    if (magic != "BANDS" || image.width == 0 || image.height == 0 || colours.empty()) {
        return gfx::D3DXERR_INVALIDDATA;
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // Scales the row to a colour index, rounding down: with 4 rows and 2 colours, rows 0 and 1
        // give index 0, rows 2 and 3 give index 1. As y stays below the height, the index stays
        // below the colour count.
        const std::uint32_t colour = colours[y * colours.size() / image.height];
        std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * image.width), image.width, colour);
    }
    return gfx::D3D_OK;
}

std::string packPicture(const std::string& imageFile, int width, int height, std::uint32_t key) {
    // Starts as zlib's upper bound for the output, so compress has enough room; compress then
    // replaces it with the real length, to which the body is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(imageFile.size()));
    std::string body(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(body.data()), &packedSize,
             reinterpret_cast<const Bytef*>(imageFile.data()), static_cast<uLong>(imageFile.size()));
    body.resize(packedSize);
    for (char& byte : body) {
        byte = static_cast<char>(byte ^ static_cast<char>(key & 0xFF));
    }
    std::string out;
    // The header takes 17 bytes, 4 + 1 + 4 + 4 + 4, and is not XORed. Its last field is the length
    // before compression.
    appendLittle32(out, 1);
    out.push_back(0);
    appendLittle32(out, static_cast<std::uint32_t>(width));
    appendLittle32(out, static_cast<std::uint32_t>(height));
    appendLittle32(out, static_cast<std::uint32_t>(imageFile.size()));
    return out + body;
}

} // namespace zolt::dxt::test
