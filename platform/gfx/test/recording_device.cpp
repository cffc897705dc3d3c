/*
 * Plays a graphics device and its sprite object in memory. A call that can be scripted to fail
 * logs itself first, then asks the script, then checks its arguments, and takes effect only when
 * these pass, so a refused call shows in the log but leaves the device as it was. The bound
 * texture, stream, vertex format and states gather in the device until drawPrimitive turns them
 * into one recorded entry. The sprite keeps its own begin/end flag and hands its draws to the
 * device that made it.
 */
#include "platform/gfx/test/recording_device.h"

#include <algorithm>

namespace platform::gfx::test {

namespace {

// The log holds only integers, so a pointer is logged as its address: enough to tell which object
// was passed, and 0 for null.
std::int64_t valueOf(const void* pointer) {
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

} // namespace

PresentParameters RecordingDevice::defaultParameters() {
    PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    return parameters;
}

// The viewport starts as the whole back buffer with depth 0 to 1, so the default parameters give
// 0, 0, 800, 600.
RecordingDevice::RecordingDevice(GfxScript& script, const PresentParameters& parameters)
    : script_(script),
      parameters_(parameters), viewport_{0,    0,   parameters.backBufferWidth, parameters.backBufferHeight,
                                         0.0f, 1.0f},
      backBuffer_(std::make_unique<TestSurface>(script, parameters.backBufferWidth,
                                                parameters.backBufferHeight, parameters.backBufferFormat,
                                                D3DPOOL_DEFAULT)) {}

Result RecordingDevice::clear(std::uint32_t flags, std::uint32_t argb, float, std::uint32_t stencil) {
    script_.record("clear", {flags, argb, stencil});
    if (const Result scripted = script_.check(GfxOperation::clear); failed(scripted)) {
        return scripted;
    }
    // A clear must name the target or the depth buffer; flags with the stencil bit alone are
    // refused. Depth and stencil values have no memory here, so a depth clear succeeds without
    // changing anything.
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (flags & D3DCLEAR_TARGET) {
        // The whole back buffer is filled, whatever the viewport is.
        std::ranges::fill(backBuffer_->pixels().pixels(), argb);
    }
    return D3D_OK;
}

Result RecordingDevice::beginScene() {
    script_.record("beginScene");
    if (const Result scripted = script_.check(GfxOperation::beginScene); failed(scripted)) {
        return scripted;
    }
    // Scenes do not nest: a second beginScene before endScene is refused and the first scene stays
    // open. A scripted failure above also leaves the flag alone, so a failed beginScene needs no
    // endScene.
    if (inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = true;
    return D3D_OK;
}

Result RecordingDevice::endScene() {
    script_.record("endScene");
    if (const Result scripted = script_.check(GfxOperation::endScene); failed(scripted)) {
        return scripted;
    }
    if (!inScene_) {
        return D3DERR_INVALIDCALL;
    }
    inScene_ = false;
    return D3D_OK;
}

Result RecordingDevice::present() {
    script_.record("present");
    return script_.check(GfxOperation::present);
}

Result RecordingDevice::reset(const PresentParameters& parameters) {
    script_.record("reset", {parameters.windowed, parameters.backBufferWidth, parameters.backBufferHeight,
                             parameters.flags, parameters.fullScreenRefreshRateInHz});
    if (const Result scripted = script_.check(GfxOperation::reset); failed(scripted)) {
        return scripted;
    }
    // An open scene blocks the reset, and the old parameters and back buffer stay in place.
    if (inScene_) {
        return D3DERR_INVALIDCALL;
    }
    parameters_ = parameters;
    const PixelBuffer& current = backBuffer_->pixels();
    // The back buffer is replaced only when its size changes. Going from 800 × 600 to 1024 × 768
    // makes a new surface and ends the life of the old one, so pointers from getBackBuffer must be
    // fetched again; a reset at the same size keeps the surface and its pixels.
    if (current.width() != parameters.backBufferWidth || current.height() != parameters.backBufferHeight) {
        backBuffer_ =
            std::make_unique<TestSurface>(script_, parameters.backBufferWidth, parameters.backBufferHeight,
                                          parameters.backBufferFormat, D3DPOOL_DEFAULT);
    }
    return D3D_OK;
}

Result RecordingDevice::setViewport(const Viewport& viewport) {
    script_.record("setViewport", {viewport.x, viewport.y, viewport.width, viewport.height});
    viewport_ = viewport;
    return D3D_OK;
}

Result RecordingDevice::getBackBuffer(std::uint32_t index, Surface*& backBuffer) {
    script_.record("getBackBuffer", {index});
    if (const Result scripted = script_.check(GfxOperation::getBackBuffer); failed(scripted)) {
        return scripted;
    }
    if (index != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The device keeps ownership; the caller gets a plain pointer and must not delete it. On
    // failure the caller's pointer is not written.
    backBuffer = backBuffer_.get();
    return D3D_OK;
}

Result RecordingDevice::createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                      std::uint32_t usage, std::uint32_t format, std::uint32_t pool,
                                      std::unique_ptr<Texture>& texture) {
    script_.record("createTexture", {width, height, levels, usage, format, pool});
    if (const Result scripted = script_.check(GfxOperation::createTexture); failed(scripted)) {
        return scripted;
    }
    // Textures come in one format only, and neither side may be zero. Levels, usage and pool are
    // not checked: they go to the log, where a test can read them.
    if (width == 0 || height == 0 || format != D3DFMT_A8R8G8B8) {
        return D3DERR_INVALIDCALL;
    }
    texture = std::make_unique<TestTexture>(script_, width, height);
    return D3D_OK;
}

Result RecordingDevice::createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                                           std::unique_ptr<Surface>& surface) {
    script_.record("createImageSurface", {width, height, format});
    if (const Result scripted = script_.check(GfxOperation::createImageSurface); failed(scripted)) {
        return scripted;
    }
    if (width == 0 || height == 0) {
        return D3DERR_INVALIDCALL;
    }
    // Unlike textures, image surfaces take the format as given; they are placed in system memory,
    // whereas the back buffer is in the default pool.
    surface = std::make_unique<TestSurface>(script_, width, height, format, D3DPOOL_SYSTEMMEM);
    return D3D_OK;
}

Result RecordingDevice::createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                           std::uint32_t pool, std::unique_ptr<VertexBuffer>& buffer) {
    script_.record("createVertexBuffer", {length, usage, fvf, pool});
    if (const Result scripted = script_.check(GfxOperation::createVertexBuffer); failed(scripted)) {
        return scripted;
    }
    if (length == 0) {
        return D3DERR_INVALIDCALL;
    }
    // Only the length and vertex format reach the buffer; usage and pool end in the log.
    buffer = std::make_unique<TestVertexBuffer>(script_, length, fvf);
    return D3D_OK;
}

Result RecordingDevice::createSprite(std::unique_ptr<Sprite>& sprite) {
    script_.record("createSprite");
    if (const Result scripted = script_.check(GfxOperation::createSprite); failed(scripted)) {
        return scripted;
    }
    // The sprite holds a reference to this device, so it must be destroyed before the device is.
    sprite = std::make_unique<RecordingSprite>(*this);
    return D3D_OK;
}

Result RecordingDevice::setRenderState(RenderState state, std::uint32_t value) {
    script_.record("setRenderState", {static_cast<std::int64_t>(state), value});
    // The state setters do not ask the script; their result is whatever the kept states answer.
    return states_.setRenderState(state, value);
}

Result RecordingDevice::setTextureStageState(std::uint32_t stage, TextureStageState state,
                                             std::uint32_t value) {
    script_.record("setTextureStageState", {stage, static_cast<std::int64_t>(state), value});
    return states_.setTextureStageState(stage, state, value);
}

Result RecordingDevice::lightEnable(std::uint32_t index, bool enable) {
    script_.record("lightEnable", {index, enable});
    return states_.lightEnable(index, enable);
}

Result RecordingDevice::setTexture(std::uint32_t stage, Texture* texture) {
    script_.record("setTexture", {stage, valueOf(texture)});
    if (stage >= DeviceStates::stageCount) {
        return D3DERR_INVALIDCALL;
    }
    // Other stages below stageCount are accepted and logged, but only the texture of stage 0 is
    // kept, as that is the one a recorded primitive carries.
    if (stage == 0) {
        texture_ = texture;
    }
    return D3D_OK;
}

Result RecordingDevice::setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) {
    script_.record("setStreamSource", {stream, valueOf(buffer), stride});
    if (stream != 0) {
        return D3DERR_INVALIDCALL;
    }
    // The buffer is borrowed and is read at draw time, not here, so it must live until the last
    // draw that uses it.
    stream_ = buffer;
    stride_ = stride;
    return D3D_OK;
}

Result RecordingDevice::setVertexShader(std::uint32_t fvf) {
    script_.record("setVertexShader", {fvf});
    fvf_ = fvf;
    return D3D_OK;
}

Result RecordingDevice::drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                                      std::uint32_t primitiveCount) {
    script_.record("drawPrimitive", {primitiveType, startVertex, primitiveCount});
    if (const Result scripted = script_.check(GfxOperation::drawPrimitive); failed(scripted)) {
        return scripted;
    }
    // The states are copied into the entry, so changes made after the draw do not alter what was
    // recorded.
    DrawnPrimitive drawn{texture_, {}, states_};
    // The scene is tested first, so outside a scene the vertices are not read. triangleVertices
    // fills drawn.triangles from the bound stream; when it returns false the entry is dropped, and
    // primitives_ holds successful draws only.
    if (!inScene_ || !triangleVertices(stream_, stride_, fvf_, primitiveType, startVertex, primitiveCount,
                                       drawn.triangles)) {
        return D3DERR_INVALIDCALL;
    }
    primitives_.push_back(std::move(drawn));
    return D3D_OK;
}

Result RecordingDevice::copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) {
    script_.record("copyRects", {rect.left, rect.top, rect.right, rect.bottom, at.x, at.y});
    if (const Result scripted = script_.check(GfxOperation::copyRects); failed(scripted)) {
        return scripted;
    }
    // The interface gives no access to pixel memory, so both surfaces must be this backend's own
    // type; any other kind is refused before pixels are touched.
    auto* from = dynamic_cast<TestSurface*>(&source);
    auto* to = dynamic_cast<TestSurface*>(&destination);
    if (!from || !to) {
        return D3DERR_INVALIDCALL;
    }
    return copyPixels(from->pixels(), rect, to->pixels(), at);
}

// Forgets the recorded draws only. The script's call log, the bindings, the states and the back
// buffer stay.
void RecordingDevice::clearDraws() {
    primitives_.clear();
    spriteDraws_.clear();
}

Result RecordingSprite::begin() {
    device_.script().record("spriteBegin");
    // A sprite batch is opened once: a second begin before end is refused, and the batch stays
    // open.
    if (begun_) {
        return D3DERR_INVALIDCALL;
    }
    begun_ = true;
    return D3D_OK;
}

Result RecordingSprite::draw(Texture* texture, const Rect* source, const Vector2* scaling,
                             const Vector2* centre, float rotation, const Vector2* translation,
                             std::uint32_t colour) {
    // The log gets just the texture and colour; the geometry goes into the SpriteDraw below.
    device_.script().record("spriteDraw", {valueOf(texture), colour});
    if (!begun_ || !texture) {
        return D3DERR_INVALIDCALL;
    }
    SurfaceDesc desc;
    texture->getLevelDesc(0, desc);
    // The size of level 0 stands in for a missing source, so a 64 × 32 texture drawn with null is
    // recorded with the rectangle 0, 0, 64, 32.
    const Rect whole{0, 0, static_cast<std::int32_t>(desc.width), static_cast<std::int32_t>(desc.height)};
    // Null pointers are resolved here, so a test compares plain values: scale (1, 1) and zero
    // centre and translation when none were passed.
    device_.recordSpriteDraw({texture, source ? *source : whole, scaling ? *scaling : Vector2{1, 1},
                              centre ? *centre : Vector2{}, rotation, translation ? *translation : Vector2{},
                              colour});
    return D3D_OK;
}

Result RecordingSprite::end() {
    device_.script().record("spriteEnd");
    if (!begun_) {
        return D3DERR_INVALIDCALL;
    }
    begun_ = false;
    return D3D_OK;
}

// This and onResetDevice only log; an open batch stays open across them.
Result RecordingSprite::onLostDevice() {
    device_.script().record("spriteOnLostDevice");
    return D3D_OK;
}

Result RecordingSprite::onResetDevice() {
    device_.script().record("spriteOnResetDevice");
    return D3D_OK;
}

} // namespace platform::gfx::test
