/*
 * Draws through one SDL renderer into a back-buffer texture, which present then copies to the
 * window. The renderer's target and viewport are shared state: clear, drawPrimitive and drawSprite
 * call targetBackBuffer before they draw, and copyRects and present, which change that state, call
 * it when they finish. create runs reset before handing the device out, because reset makes the
 * back buffer that the other methods dereference. The window can take the renderer away early,
 * hence the many alive checks.
 */
#include "platform/gfx/sdl/sdl_device.h"

#include "platform/gfx/memory_vertex_buffer.h"
#include "platform/gfx/pass_sprite.h"
#include "platform/gfx/sdl/sdl_blend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::gfx::sdl {

namespace {

// Each cast keeps the low eight bits: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
SDL_Color colourOf(std::uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

// Returns null when SDL cannot make the texture. Blending is off so that the copy in present
// overwrites the window instead of mixing by the back buffer's alpha.
SDL_Texture* createTargetTexture(SDL_Renderer* renderer, std::uint32_t width, std::uint32_t height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             static_cast<int>(width), static_cast<int>(height));
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

// Sets a texture's filter only when it changes: the GL renderers bind the texture and set its
// parameters on every call, which every sprite draw would otherwise pay for.
void setScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    // If the query fails, the current mode is unknown and the filter is set anyway.
    if (SDL_GetTextureScaleMode(texture, &current) != 0 || current != mode) {
        SDL_SetTextureScaleMode(texture, mode);
    }
}

} // namespace

std::string SdlDevice::nameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "";
}

// The base class is initialised first, so nameOf reads the renderer before the pointer is moved
// into renderer_. The callback holds its own share of the owner rather than the device, so it does
// not depend on the device's lifetime.
SdlDevice::SdlDevice(window::sdl::SdlWindow& window, SharedRenderer renderer)
    : WindowDevice(nameOf(renderer->renderer())), window_(window), renderer_(std::move(renderer)) {
    // The window takes its renderer with it; everything made here then lets go of it.
    window_.setBeforeDestroy([owner = renderer_] { owner->destroy(); });
}

// The renderer goes with the device: resources that outlive it keep their pixels but draw nothing,
// and the window is free for the next device. A window that went first has taken the renderer already.
SdlDevice::~SdlDevice() {
    // With the renderer gone the window may be gone too, so window_ is only touched while the
    // renderer is alive.
    if (renderer_->alive()) {
        window_.setBeforeDestroy(nullptr);
        renderer_->destroy();
    }
}

Result SdlDevice::create(window::sdl::SdlWindow& window, SDL_Renderer* renderer,
                         const PresentParameters& parameters, std::unique_ptr<SdlDevice>& device) {
    // The device takes the renderer before reset can fail. On failure its destructor destroys the
    // renderer, and the caller's device pointer stays as it was.
    std::unique_ptr<SdlDevice> created(new SdlDevice(window, std::make_shared<RendererOwner>(renderer)));
    if (const Result result = created->reset(parameters); failed(result)) {
        return result;
    }
    device = std::move(created);
    return D3D_OK;
}

Result SdlDevice::makeBackBuffer(const PresentParameters& parameters) {
    // A width or height of 0 is replaced by that of the window's client area, each on its own.
    const std::uint32_t width =
        parameters.backBufferWidth ? parameters.backBufferWidth : window_.clientWidth();
    const std::uint32_t height =
        parameters.backBufferHeight ? parameters.backBufferHeight : window_.clientHeight();
    // An unchanged size keeps the texture, its contents and the viewport, and pointers from
    // getBackBuffer stay valid.
    if (backBuffer_ && backBuffer_->width() == width && backBuffer_->height() == height) {
        return D3D_OK;
    }
    SDL_Texture* texture = createTargetTexture(renderer_->renderer(), width, height);
    if (!texture) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    const std::uint32_t format = parameters.backBufferFormat ? parameters.backBufferFormat : D3DFMT_X8R8G8B8;
    backBuffer_ = std::make_unique<SdlBackBuffer>(renderer_, texture, width, height, format);
    // The old viewport might reach outside the new buffer, so it starts again at the full size.
    viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    return D3D_OK;
}

Result SdlDevice::reset(const PresentParameters& parameters) {
    // Refused inside a scene, as draws may still be going to the buffer that would be replaced.
    if (inScene_ || !renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    if (const Result result = makeBackBuffer(parameters); failed(result)) {
        return result;
    }
    // Nothing is stored and the window is left alone until the back buffer exists, so a failed
    // reset keeps the old setup. A size taken from the window is therefore the one it had before
    // the full-screen switch.
    parameters_ = parameters;
    window_.setFullScreen(!parameters.windowed);
    targetBackBuffer();
    return D3D_OK;
}

// The target has to be set before the viewport, because SDL applies a viewport to the current
// target. The viewport is sent even when the target is unchanged, since setViewport only stores
// its value. Needs a live renderer and a back buffer.
void SdlDevice::targetBackBuffer() {
    SDL_Renderer* renderer = renderer_->renderer();
    if (SDL_GetRenderTarget(renderer) != backBuffer_->texture()) {
        SDL_SetRenderTarget(renderer, backBuffer_->texture());
    }
    const SDL_Rect area{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                        static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
    SDL_RenderSetViewport(renderer, &area);
}

Result SdlDevice::setViewport(const Viewport& viewport) {
    // The area must lie wholly inside the buffer: at a width of 640, x 600 with width 40 passes
    // and width 41 is refused.
    if (viewport.width == 0 || viewport.height == 0 || viewport.x + viewport.width > backBuffer_->width() ||
        viewport.y + viewport.height > backBuffer_->height()) {
        return D3DERR_INVALIDCALL;
    }
    viewport_ = viewport;
    return D3D_OK;
}

// Depth and stencil values are ignored: a call with only D3DCLEAR_ZBUFFER succeeds and draws
// nothing.
Result SdlDevice::clear(std::uint32_t flags, std::uint32_t argb, float, std::uint32_t) {
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) == 0 || !renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    if (flags & D3DCLEAR_TARGET) {
        targetBackBuffer();
        const SDL_Color colour = colourOf(argb);
        SDL_Renderer* renderer = renderer_->renderer();
        // Without this the fill would use the blend mode left by an earlier untextured draw, and a
        // clear colour with low alpha would let the old picture through.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        // A null rectangle fills the viewport only, whereas SDL_RenderClear would wipe the whole
        // target.
        SDL_RenderFillRect(renderer, nullptr);
    }
    return D3D_OK;
}

Result SdlDevice::present() {
    if (!renderer_->alive()) {
        return D3DERR_DEVICELOST;
    }
    SDL_Renderer* renderer = renderer_->renderer();
    // The window must be the target before the size is read, because with a texture as target SDL
    // reports that texture's size.
    SDL_SetRenderTarget(renderer, nullptr);
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth <= 0 ||
        outputHeight <= 0) {
        return D3DERR_DEVICELOST;
    }
    const SDL_Rect shown = letterbox(outputWidth, outputHeight, backBuffer_->width(), backBuffer_->height());
    // At the back buffer's own size the copy covers the whole window pixel for pixel: no clear, and
    // nearest filtering gives the same pixels for less. Letterboxing clears the bars and scales smoothly.
    const bool exact = shown.w == outputWidth && shown.h == outputHeight &&
                       shown.w == static_cast<int>(backBuffer_->width()) &&
                       shown.h == static_cast<int>(backBuffer_->height());
    if (!exact) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    setScaleMode(backBuffer_->texture(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, backBuffer_->texture(), nullptr, &shown);
    SDL_RenderPresent(renderer);
    targetBackBuffer();
    return D3D_OK;
}

Result SdlDevice::getBackBuffer(std::uint32_t index, Surface*& backBuffer) {
    if (index != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The device keeps ownership. A reset to another size replaces the object, so callers must
    // fetch the pointer again after it.
    backBuffer = backBuffer_.get();
    return D3D_OK;
}

Result SdlDevice::readBackBuffer(PixelBuffer& pixels) {
    return backBuffer_->readPixels(pixels);
}

Result SdlDevice::createTextureFromPixels(std::uint32_t width, std::uint32_t height, std::uint32_t,
                                          std::vector<std::uint32_t>&& argb,
                                          std::unique_ptr<Texture>& texture) {
    if (width == 0 || height == 0 || !renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Texture* created =
        SDL_CreateTexture(renderer_->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          static_cast<int>(width), static_cast<int>(height));
    if (!created) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // The pixels are moved only once the SDL texture exists; after a failure above, the caller's
    // vector is still intact.
    texture = std::make_unique<SdlTexture>(renderer_, created, PixelBuffer(width, height, std::move(argb)));
    return D3D_OK;
}

Result SdlDevice::createImageSurfaceFromPixels(std::uint32_t width, std::uint32_t height,
                                               std::uint32_t format, std::vector<std::uint32_t>&& argb,
                                               std::unique_ptr<Surface>& surface) {
    if (width == 0 || height == 0 || (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) ||
        !renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Texture* created =
        SDL_CreateTexture(renderer_->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          static_cast<int>(width), static_cast<int>(height));
    if (!created) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // Lets copyRects overwrite the back buffer, transparent pixels included, as a plain copy
    // should.
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_NONE);
    surface = std::make_unique<SdlImageSurface>(renderer_, created,
                                                PixelBuffer(width, height, std::move(argb)), format);
    return D3D_OK;
}

Result SdlDevice::createSprite(std::unique_ptr<Sprite>& sprite) {
    if (!renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    sprite = std::make_unique<PassSprite<SdlDevice, SdlTexture>>(*this);
    return D3D_OK;
}

// Draws use stage 0 alone; a texture for another valid stage is accepted and has no effect. The
// pointer is not owned, so the texture must outlive the draws that use it.
Result SdlDevice::setTexture(std::uint32_t stage, Texture* texture) {
    if (stage >= DeviceStates::stageCount) {
        return D3DERR_INVALIDCALL;
    }
    if (stage == 0) {
        // The cast gives null for a null pointer or a texture of another class, and later draws
        // then use the vertex colours alone.
        texture_ = dynamic_cast<SdlTexture*>(texture);
    }
    return D3D_OK;
}

// Sets the blend of the render states on the texture (or, without one, on the renderer's own
// drawing); a blend the renderer cannot compose is drawn additive.
bool SdlDevice::applyBlendMode(SDL_Texture* texture) {
    const auto mode = blendModeFor(
        states_.renderState(RenderState::ALPHABLENDENABLE) != 0, states_.renderState(RenderState::SRCBLEND),
        states_.renderState(RenderState::DESTBLEND), states_.renderState(RenderState::BLENDOP));
    auto apply = [&](SDL_BlendMode blend) {
        return texture ? SDL_SetTextureBlendMode(texture, blend) == 0
                       : SDL_SetRenderDrawBlendMode(renderer_->renderer(), blend) == 0;
    };
    // Composing a mode does not prove that this renderer supports it; SDL reports that when the
    // mode is set, so both steps have to succeed.
    if (mode && apply(*mode)) {
        return true;
    }
    reportBlendFallback();
    return apply(SDL_BLENDMODE_ADD);
}

Result SdlDevice::drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                                std::uint32_t primitiveCount) {
    std::vector<QuadVertex> triangles;
    if (!inScene_ || !renderer_->alive() ||
        !triangleVertices(stream_, stride_, fvf_, primitiveType, startVertex, primitiveCount, triangles)) {
        return D3DERR_INVALIDCALL;
    }
    // SDL multiplies texture alpha by vertex alpha, so using just one of them means taking the
    // other out. For vertex alpha the draw switches to opaqueTwin; for texture alpha the loop
    // below sets the vertex alpha to 255. With vertex alpha 128 and texel alpha 64, the product is
    // about 32, while the texture source gives 64.
    const AlphaSource alpha = texture_ ? alphaSourceFor(stageState(TextureStageState::ALPHAOP),
                                                        stageState(TextureStageState::ALPHAARG1),
                                                        stageState(TextureStageState::ALPHAARG2))
                                       : AlphaSource::vertex;
    const bool textureColourOnly =
        texture_ && colourFromTextureOnly(stageState(TextureStageState::COLOROP),
                                          stageState(TextureStageState::COLORARG1),
                                          stageState(TextureStageState::COLORARG2));
    SDL_Texture* texture = nullptr;
    if (texture_) {
        texture = alpha == AlphaSource::vertex ? texture_->opaqueTwin() : texture_->texture();
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        setScaleMode(texture, scaleModeFor(stageState(TextureStageState::MAGFILTER)));
    }
    // Needed on every draw: drawSprite leaves BLEND on a texture, and clear leaves NONE on the
    // renderer's own drawing.
    applyBlendMode(texture);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.size());
    for (const QuadVertex& vertex : triangles) {
        SDL_Color colour = colourOf(vertex.diffuse);
        // White vertices leave the texel's colour unchanged when SDL multiplies the two.
        if (textureColourOnly) {
            colour.r = colour.g = colour.b = 255;
        }
        if (alpha == AlphaSource::texture) {
            colour.a = 255;
        }
        vertices.push_back({{vertex.x, vertex.y}, colour, {vertex.u, vertex.v}});
    }
    targetBackBuffer();
    // Without an index array SDL reads the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_->renderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    return D3D_OK;
}

// The blend and filter are fixed here and the render states are not consulted. The colour tints
// the texture, its alpha byte fading the sprite.
Result SdlDevice::drawSprite(SdlTexture& texture, const Rect& source, Vector2 scaling, Vector2 centre,
                             float rotation, Vector2 translation, std::uint32_t colour) {
    SDL_Texture* drawn = texture.texture();
    if (!drawn || !texture.pixels().contains(source)) {
        return D3DERR_INVALIDCALL;
    }
    const float scaledWidth = scaling.x * static_cast<float>(source.width());
    const float scaledHeight = scaling.y * static_cast<float>(source.height());
    // A negative scale mirrors the rectangle onto the other side of its origin.
    const SDL_FRect target{translation.x + std::min(0.0f, scaledWidth),
                           translation.y + std::min(0.0f, scaledHeight), std::fabs(scaledWidth),
                           std::fabs(scaledHeight)};
    // SDL measures the pivot from the target's corner, but centre is measured from the
    // translation. With scale -1, width 32, translation 100 and centre 10, the target starts at 68
    // and the pivot is 42, which is still 110 in the viewport.
    const SDL_FPoint pivot{centre.x + translation.x - target.x, centre.y + translation.y - target.y};
    // The target's size has lost its sign, so the mirroring itself is passed to SDL as flags, one
    // for each negative axis.
    const int flip = (scaling.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaling.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect cell{source.left, source.top, source.width(), source.height()};
    const SDL_Color modulation = colourOf(colour);
    SDL_SetTextureColorMod(drawn, modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(drawn, modulation.a);
    SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    setScaleMode(drawn, SDL_ScaleModeLinear);
    targetBackBuffer();
    SDL_RenderCopyExF(renderer_->renderer(), drawn, &cell, &target, degreesOf(rotation), &pivot,
                      static_cast<SDL_RendererFlip>(flip));
    return D3D_OK;
}

Result SdlDevice::copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) {
    // Only an image surface can be a source; the back buffer is turned down here.
    auto* image = dynamic_cast<SdlImageSurface*>(&source);
    if (!image || !image->pixels().contains(rect) || !renderer_->alive()) {
        return D3DERR_INVALIDCALL;
    }
    if (auto* imageDestination = dynamic_cast<SdlImageSurface*>(&destination)) {
        const Result copied = copyPixels(image->pixels(), rect, imageDestination->pixels(), at);
        // A refused copy has changed no pixels, so there is nothing to commit.
        if (succeeded(copied)) {
            imageDestination->commit();
        }
        return copied;
    }
    // Nothing is clipped: a rectangle 100 wide fits a 640 wide back buffer at x 540 and is refused
    // at 541. The back buffer must be this device's own.
    if (&destination != backBuffer_.get() || at.x < 0 || at.y < 0 ||
        at.x + rect.width() > static_cast<std::int32_t>(backBuffer_->width()) ||
        at.y + rect.height() > static_cast<std::int32_t>(backBuffer_->height())) {
        return D3DERR_INVALIDCALL;
    }
    const SDL_Rect from{rect.left, rect.top, rect.width(), rect.height()};
    const SDL_Rect to{at.x, at.y, rect.width(), rect.height()};
    SDL_SetRenderTarget(renderer_->renderer(), backBuffer_->texture());
    // The point counts from the buffer's corner, and a viewport would shift and clip the copy. It
    // is lifted for this draw, and targetBackBuffer puts it back.
    SDL_RenderSetViewport(renderer_->renderer(), nullptr);
    SDL_RenderCopy(renderer_->renderer(), image->texture(), &from, &to);
    targetBackBuffer();
    return D3D_OK;
}

} // namespace platform::gfx::sdl
