/*
 * Draws frames on the CPU into a back buffer in memory and shows them through the window's own SDL
 * surface. create probes for that surface and runs reset, which makes the back buffer and its
 * viewport. drawPrimitive and drawSprite turn their input into triangles for soft::drawTriangles,
 * with the viewport as drawing area, and present copies or scales the result into the window. The
 * window may go before the device: a callback then nulls window_, and from that point drawing,
 * clearing, creating resources, resetting and presenting all fail.
 */
#include "platform/gfx/sdl/software_device.h"

#include "platform/gfx/memory_vertex_buffer.h"
#include "platform/gfx/pass_sprite.h"
#include "platform/gfx/sdl/sdl_blend.h"
#include "platform/gfx/soft/compositor.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::gfx::sdl {

namespace {

using soft::CompositorVertex;
using soft::DrawStyle;

soft::AlphaFrom alphaFromSource(AlphaSource source) {
    switch (source) {
    case AlphaSource::texture:
        return soft::AlphaFrom::texture;
    case AlphaSource::vertex:
        return soft::AlphaFrom::vertex;
    case AlphaSource::product:
        break;
    }
    return soft::AlphaFrom::product;
}

// Cosine and sine of a turn in degrees; quarter turns are exact, so that they land on whole pixels.
std::array<double, 2> cosineAndSine(double degrees) {
    // The cosine of 90 degrees computed in radians is a tiny non-zero number rather than 0, enough
    // to push an edge off its pixel, so multiples of 90 come from a table.
    if (std::fmod(degrees, 90.0) == 0.0) {
        constexpr std::array<std::array<double, 2>, 4> quarters{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
        // The remainder of a negative number is negative in C++, hence the second step: -90 gives
        // -1, then 3, the entry {0, -1}; 450 gives 5, then 1, the entry {0, 1}.
        const long quarter = ((std::lround(degrees / 90.0) % 4) + 4) % 4;
        return quarters[static_cast<std::size_t>(quarter)];
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// A wrapper of ARGB pixels as an SDL surface; pixels in XRGB order are the same bytes.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface borrows the buffer's memory and does not free it, so the buffer must outlive the
// handle and keep its size. Taking the output's XRGB format where it has one lets showInWindow
// copy or stretch without a conversion.
SurfaceHandle wrapPixels(PixelBuffer& pixels, Uint32 outputFormat) {
    const Uint32 format =
        outputFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    return SurfaceHandle(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels().data(), static_cast<int>(pixels.width()),
                                           static_cast<int>(pixels.height()), 32, pixels.pitch(), format));
}

} // namespace

SoftwareDevice::SoftwareDevice(window::sdl::SdlWindow& window) : WindowDevice("software"), window_(&window) {
    // The callback captures this, so the destructor must take it back while the window still
    // exists; if the window went first, window_ is already null and there is nothing to undo.
    window_->setBeforeDestroy([this] { window_ = nullptr; });
}

SoftwareDevice::~SoftwareDevice() {
    if (window_) {
        window_->setBeforeDestroy(nullptr);
    }
}

Result SoftwareDevice::create(window::sdl::SdlWindow& window, const PresentParameters& parameters,
                              std::unique_ptr<SoftwareDevice>& device) {
    // The window's surface is shown as it is, without a renderer made behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SdlDirect3D::createDevice relies on this particular result: D3DERR_NOTAVAILABLE lets it go
    // on to a GL device, while other failures are returned to the caller.
    if (!SDL_GetWindowSurface(window.sdlWindow())) {
        return D3DERR_NOTAVAILABLE;
    }
    std::unique_ptr<SoftwareDevice> created(new SoftwareDevice(window));
    // The back buffer is made here, and most other methods use it unchecked, so a device whose
    // first reset fails is never handed out.
    if (const Result result = created->reset(parameters); failed(result)) {
        return result;
    }
    device = std::move(created);
    return D3D_OK;
}

// Nothing is changed until the scene, the window and the size have been checked, so a refused
// reset leaves the device as it was. A width or height of 0 stands for the window's client size,
// each on its own: 0 by 480 in a window 800 wide gives 800 by 480.
Result SoftwareDevice::reset(const PresentParameters& parameters) {
    if (inScene_ || !window_) {
        return D3DERR_INVALIDCALL;
    }
    const std::uint32_t width = parameters.backBufferWidth
                                    ? parameters.backBufferWidth
                                    : static_cast<std::uint32_t>(window_->clientWidth());
    const std::uint32_t height = parameters.backBufferHeight
                                     ? parameters.backBufferHeight
                                     : static_cast<std::uint32_t>(window_->clientHeight());
    if (width == 0 || height == 0) {
        return D3DERR_INVALIDCALL;
    }
    const std::uint32_t format = parameters.backBufferFormat ? parameters.backBufferFormat : D3DFMT_X8R8G8B8;
    // At an unchanged size the surface stays, with its pixels and the current viewport. A new size
    // starts with opaque black and a viewport covering all of it, since the old viewport might
    // reach outside.
    if (!backBuffer_ || backBuffer_->pixels().width() != width || backBuffer_->pixels().height() != height) {
        backBuffer_ = std::make_unique<SoftwareSurface>(PixelBuffer(width, height, 0xFF000000u), format,
                                                        D3DPOOL_DEFAULT);
        viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    }
    parameters_ = parameters;
    window_->setFullScreen(!parameters.windowed);
    return D3D_OK;
}

// Turns a position and size into edges: x 10 with width 100 gives left 10 and right 110.
Rect SoftwareDevice::drawingArea() const {
    return {static_cast<std::int32_t>(viewport_.x), static_cast<std::int32_t>(viewport_.y),
            static_cast<std::int32_t>(viewport_.x + viewport_.width),
            static_cast<std::int32_t>(viewport_.y + viewport_.height)};
}

Result SoftwareDevice::setViewport(const Viewport& viewport) {
    const PixelBuffer& pixels = backBuffer_->pixels();
    // The viewport must lie wholly inside the back buffer: with a width of 640, x 600 and width 40
    // pass, while width 41 is refused. Empty viewports are refused too.
    if (viewport.width == 0 || viewport.height == 0 || viewport.x + viewport.width > pixels.width() ||
        viewport.y + viewport.height > pixels.height()) {
        return D3DERR_INVALIDCALL;
    }
    viewport_ = viewport;
    return D3D_OK;
}

Result SoftwareDevice::clear(std::uint32_t flags, std::uint32_t argb, float, std::uint32_t) {
    // At least one of the two flags is needed. There is no depth buffer here, so a clear of depth
    // alone succeeds without touching anything; a colour clear fills the viewport, not the whole
    // back buffer.
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) == 0 || !window_) {
        return D3DERR_INVALIDCALL;
    }
    if (flags & D3DCLEAR_TARGET) {
        soft::fill(backBuffer_->pixels(), drawingArea(), argb);
    }
    return D3D_OK;
}

Result SoftwareDevice::present() {
    if (!window_) {
        return D3DERR_DEVICELOST;
    }
    // Fetched anew for each frame because SDL replaces the window's surface when the window
    // changes size, which makes an earlier pointer invalid.
    SDL_Surface* output = SDL_GetWindowSurface(window_->sdlWindow());
    if (!output || output->w <= 0 || output->h <= 0) {
        return D3DERR_DEVICELOST;
    }
    if (const Result shown = showInWindow(output); failed(shown)) {
        return shown;
    }
    SDL_UpdateWindowSurface(window_->sdlWindow());
    return D3D_OK;
}

// At the back buffer's own size its pixels are copied as they are, covering the whole window;
// otherwise the bars are cleared and the picture scaled smoothly between them.
Result SoftwareDevice::showInWindow(SDL_Surface* output) {
    PixelBuffer& pixels = backBuffer_->pixels();
    const SurfaceHandle picture = wrapPixels(pixels, output->format->format);
    if (!picture) {
        return D3DERR_DEVICELOST;
    }
    // The pixels carry alpha, and SDL would otherwise blend them with what the window showed
    // before; the picture has to replace it.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    // The straight copy below needs the picture's area to match both the window and the back
    // buffer. A 640 by 480 picture in a 1280 by 960 window fills it but still has to be scaled.
    SDL_Rect shown = letterbox(output->w, output->h, pixels.width(), pixels.height());
    if (shown.w == output->w && shown.h == output->h && shown.w == static_cast<int>(pixels.width()) &&
        shown.h == static_cast<int>(pixels.height())) {
        return SDL_BlitSurface(picture.get(), nullptr, output, nullptr) == 0 ? D3D_OK : D3DERR_DEVICELOST;
    }
    SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, 0, 0, 0));
    // SDL_SoftStretchLinear accepts only surfaces of one format; SDL_BlitScaled converts between
    // formats as it scales.
    const bool sameFormat = picture->format->format == output->format->format;
    const int scaled = sameFormat ? SDL_SoftStretchLinear(picture.get(), nullptr, output, &shown)
                                  : SDL_BlitScaled(picture.get(), nullptr, output, &shown);
    return scaled == 0 ? D3D_OK : D3DERR_DEVICELOST;
}

Result SoftwareDevice::getBackBuffer(std::uint32_t index, Surface*& backBuffer) {
    if (index != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The device keeps ownership. A reset to another size destroys this surface, so the pointer
    // has to be fetched again afterwards.
    backBuffer = backBuffer_.get();
    return D3D_OK;
}

Result SoftwareDevice::readBackBuffer(PixelBuffer& pixels) {
    const PixelBuffer& drawn = backBuffer_->pixels();
    // The caller sizes the buffer beforehand; its pixels are then replaced by a copy, so later
    // drawing does not show in it.
    if (pixels.width() != drawn.width() || pixels.height() != drawn.height()) {
        return D3DERR_INVALIDCALL;
    }
    pixels.pixels() = drawn.pixels();
    return D3D_OK;
}

Result SoftwareDevice::createTextureFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t,
                                               std::vector<std::uint32_t>&& argb,
                                               std::unique_ptr<Texture>& texture) {
    if (width == 0 || height == 0 || !window_) {
        return D3DERR_INVALIDCALL;
    }
    texture = std::make_unique<SoftwareTexture>(PixelBuffer(width, height, std::move(argb)));
    return D3D_OK;
}

Result SoftwareDevice::createImageSurfaceFromPixels(std::uint32_t width, std::uint32_t height,
                                                    std::uint32_t format, std::vector<std::uint32_t>&& argb,
                                                    std::unique_ptr<Surface>& surface) {
    if (width == 0 || height == 0 || (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) || !window_) {
        return D3DERR_INVALIDCALL;
    }
    surface = std::make_unique<SoftwareSurface>(PixelBuffer(width, height, std::move(argb)), format,
                                                D3DPOOL_SYSTEMMEM);
    return D3D_OK;
}

Result SoftwareDevice::createSprite(std::unique_ptr<Sprite>& sprite) {
    if (!window_) {
        return D3DERR_INVALIDCALL;
    }
    sprite = std::make_unique<PassSprite<SoftwareDevice, SoftwareTexture>>(*this);
    return D3D_OK;
}

Result SoftwareDevice::setTexture(std::uint32_t stage, Texture* texture) {
    if (stage >= DeviceStates::stageCount) {
        return D3DERR_INVALIDCALL;
    }
    // Drawing uses stage 0 only. Other valid stages are accepted without effect, and a null
    // texture or one of another type leaves stage 0 empty, which makes drawPrimitive draw
    // untextured.
    if (stage == 0) {
        texture_ = dynamic_cast<SoftwareTexture*>(texture);
    }
    return D3D_OK;
}

// Needs an open scene and vertices that triangleVertices can turn into a list of triangles. The
// stage states matter only with a texture set; the blend states are read either way.
Result SoftwareDevice::drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                                     std::uint32_t primitiveCount) {
    std::vector<QuadVertex> triangles;
    if (!inScene_ || !window_ ||
        !triangleVertices(stream_, stride_, fvf_, primitiveType, startVertex, primitiveCount, triangles)) {
        return D3DERR_INVALIDCALL;
    }
    DrawStyle style;
    if (texture_) {
        style.texture = &texture_->pixels();
        style.linear = stageState(TextureStageState::MAGFILTER) == D3DTEXF_LINEAR;
        style.alpha = alphaFromSource(alphaSourceFor(stageState(TextureStageState::ALPHAOP),
                                                     stageState(TextureStageState::ALPHAARG1),
                                                     stageState(TextureStageState::ALPHAARG2)));
        style.textureColourOnly = colourFromTextureOnly(stageState(TextureStageState::COLOROP),
                                                        stageState(TextureStageState::COLORARG1),
                                                        stageState(TextureStageState::COLORARG2));
    }
    const auto blend = soft::blendEquationFor(
        states_.renderState(RenderState::ALPHABLENDENABLE) != 0, states_.renderState(RenderState::SRCBLEND),
        states_.renderState(RenderState::DESTBLEND), states_.renderState(RenderState::BLENDOP));
    // A combination of blend states the compositor has no equation for is reported and drawn
    // additively instead of failing the call.
    if (!blend) {
        reportBlendFallback();
    }
    style.blend = blend.value_or(soft::additiveBlend);
    // Vertices carry texture coordinates as fractions, while the compositor takes them in texels:
    // u 0.5 on a texture 256 wide becomes 128. Without a texture the factor is 1.
    const float width = texture_ ? static_cast<float>(texture_->pixels().width()) : 1.0f;
    const float height = texture_ ? static_cast<float>(texture_->pixels().height()) : 1.0f;
    std::vector<CompositorVertex> vertices;
    vertices.reserve(triangles.size());
    for (const QuadVertex& vertex : triangles) {
        vertices.push_back({vertex.x, vertex.y, vertex.u * width, vertex.v * height, vertex.diffuse});
    }
    soft::drawTriangles(backBuffer_->pixels(), drawingArea(), vertices, style);
    return D3D_OK;
}

Result SoftwareDevice::drawSprite(SoftwareTexture& texture, const Rect& source, Vector2 scaling,
                                  Vector2 centre, float rotation, Vector2 translation, std::uint32_t colour) {
    // The source rectangle must lie inside the texture, as the corners below take their texel
    // coordinates straight from its edges.
    if (!window_ || !texture.pixels().contains(source)) {
        return D3DERR_INVALIDCALL;
    }
    const std::array<double, 2> turn = cosineAndSine(degreesOf(rotation));
    const double cosine = turn[0];
    const double sine = turn[1];
    // Scales the corner, turns it about the centre, then adds the translation. The centre is
    // subtracted after scaling, so it counts in scaled pixels. For a 64 by 32 source at scale 2,
    // centre (64, 32), a quarter turn with sine 1 and translation (10, 0), the top right corner
    // starts at (64, -32) from the centre, turns to (32, 64) and lands on (106, 96).
    auto corner = [&](int across, int down) {
        const double x = scaling.x * across * source.width() - centre.x;
        const double y = scaling.y * down * source.height() - centre.y;
        return CompositorVertex{static_cast<float>(cosine * x - sine * y + centre.x + translation.x),
                                static_cast<float>(sine * x + cosine * y + centre.y + translation.y),
                                static_cast<float>(source.left + across * source.width()),
                                static_cast<float>(source.top + down * source.height()), colour};
    };
    const CompositorVertex topLeft = corner(0, 0);
    const CompositorVertex topRight = corner(1, 0);
    const CompositorVertex bottomLeft = corner(0, 1);
    const CompositorVertex bottomRight = corner(1, 1);
    // Two triangles sharing the diagonal from top right to bottom left.
    const std::array<CompositorVertex, 6> vertices{topLeft,    topRight, bottomLeft,
                                                   bottomLeft, topRight, bottomRight};
    // Everything not set here keeps the defaults of DrawStyle, so the render and stage states that
    // steer drawPrimitive do not affect sprites.
    DrawStyle style;
    style.texture = &texture.pixels();
    style.linear = true;
    soft::drawTriangles(backBuffer_->pixels(), drawingArea(), vertices, style);
    return D3D_OK;
}

Result SoftwareDevice::copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) {
    auto* image = dynamic_cast<SoftwareSurface*>(&source);
    auto* target = dynamic_cast<SoftwareSurface*>(&destination);
    // The back buffer may be the destination but not the source, and both surfaces must be of this
    // device's kind.
    if (!image || !target || image == backBuffer_.get() || !window_) {
        return D3DERR_INVALIDCALL;
    }
    return copyPixels(image->pixels(), rect, target->pixels(), at);
}

} // namespace platform::gfx::sdl
