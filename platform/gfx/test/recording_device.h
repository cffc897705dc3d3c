// The graphics test backend's device and sprite object: every call is logged in the script, the
// states are kept, quads and sprite draws are recorded with what they drew, clears and surface
// copies change the back buffer's memory, and every failable call fails on the script's word.
#pragma once

#include "platform/gfx/device.h"
#include "platform/gfx/device_states.h"
#include "platform/gfx/test/test_resources.h"

#include <memory>
#include <vector>

namespace platform::gfx::test {

// One drawPrimitive: the texture of stage 0, the triangles drawn and the states at the time.
struct DrawnPrimitive {
    // Borrowed, and null if nothing was bound. It tells which texture was used; follow it only
    // while that texture is alive.
    Texture* texture = nullptr;
    // The vertices as they were at the draw, so the vertex buffer may be refilled or destroyed
    // afterwards.
    std::vector<QuadVertex> triangles;
    // A full copy for each draw, not a view of the device's current states.
    DeviceStates states;
};

// One sprite draw with its arguments, defaults filled in.
struct SpriteDraw {
    // Borrowed like the texture of a DrawnPrimitive, but not null, since a draw without a texture
    // is refused.
    Texture* texture = nullptr;
    Rect source;
    Vector2 scaling;
    Vector2 centre;
    // In radians, passed through unchanged; no transform is applied before recording.
    float rotation = 0.0f;
    Vector2 translation;
    std::uint32_t colour = 0;
};

// Implements the device for tests without drawing triangles: draws become entries in two lists,
// while clear and copyRects do change pixels. It owns its back buffer but borrows the script and
// whatever is bound to it.
class RecordingDevice final : public Device {
public:
    // The script is kept by reference and must outlive the device and the resources made from it,
    // which are given the same script.
    explicit RecordingDevice(GfxScript& script, const PresentParameters& parameters = defaultParameters());

    Result clear(std::uint32_t flags, std::uint32_t argb, float z, std::uint32_t stencil) override;
    Result beginScene() override;
    Result endScene() override;
    Result present() override;
    Result reset(const PresentParameters& parameters) override;
    Result setViewport(const Viewport& viewport) override;
    Result getBackBuffer(std::uint32_t index, Surface*& backBuffer) override;

    Result createTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                         std::uint32_t format, std::uint32_t pool,
                         std::unique_ptr<Texture>& texture) override;
    Result createImageSurface(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                              std::unique_ptr<Surface>& surface) override;
    Result createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                              std::uint32_t pool, std::unique_ptr<VertexBuffer>& buffer) override;
    Result createSprite(std::unique_ptr<Sprite>& sprite) override;

    Result setRenderState(RenderState state, std::uint32_t value) override;
    Result setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) override;
    Result lightEnable(std::uint32_t index, bool enable) override;

    Result setTexture(std::uint32_t stage, Texture* texture) override;
    Result setStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t stride) override;
    Result setVertexShader(std::uint32_t fvf) override;
    Result drawPrimitive(std::uint32_t primitiveType, std::uint32_t startVertex,
                         std::uint32_t primitiveCount) override;
    Result copyRects(Surface& source, const Rect& rect, Surface& destination, Point at) override;

    // The parameters of an 800 × 600 windowed device.
    static PresentParameters defaultParameters();

    GfxScript& script() { return script_; }
    const DeviceStates& states() const { return states_; }
    const PresentParameters& presentParameters() const { return parameters_; }
    const Viewport& viewport() const { return viewport_; }
    bool inScene() const { return inScene_; }
    // The surface itself, for reading pixels; the reference ends with a reset to another size.
    TestSurface& backBuffer() { return *backBuffer_; }
    const std::vector<DrawnPrimitive>& primitives() const { return primitives_; }
    const std::vector<SpriteDraw>& spriteDraws() const { return spriteDraws_; }
    // Called by RecordingSprite once a draw has passed its checks, so the list keeps the order of
    // draws across all sprites of this device.
    void recordSpriteDraw(const SpriteDraw& draw) { spriteDraws_.push_back(draw); }
    void clearDraws();

private:
    GfxScript& script_;
    PresentParameters parameters_;
    Viewport viewport_;
    // Set from the constructor on, so backBuffer() can dereference it without a test.
    std::unique_ptr<TestSurface> backBuffer_;
    DeviceStates states_;
    // The binding of stage 0, replaced or cleared by setTexture.
    Texture* texture_ = nullptr;
    // The stream, its stride and the vertex format are set by separate calls in any order; they
    // are combined only in drawPrimitive.
    VertexBuffer* stream_ = nullptr;
    std::uint32_t stride_ = 0;
    std::uint32_t fvf_ = 0;
    // Set and cleared by successful beginScene and endScene calls; drawPrimitive needs it true and
    // reset needs it false.
    bool inScene_ = false;
    // Grows with each successful draw until clearDraws; references into it may be invalidated by
    // the next draw.
    std::vector<DrawnPrimitive> primitives_;
    std::vector<SpriteDraw> spriteDraws_;
};

// Keeps no draws of its own: it checks the begin/end order, fills in defaults and passes the
// result to its device.
class RecordingSprite final : public Sprite {
public:
    explicit RecordingSprite(RecordingDevice& device) : device_(device) {}

    Result begin() override;
    Result draw(Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* centre,
                float rotation, const Vector2* translation, std::uint32_t colour) override;
    Result end() override;
    Result onLostDevice() override;
    Result onResetDevice() override;

private:
    RecordingDevice& device_;
    // Separate from the device's scene flag; neither object checks the other's.
    bool begun_ = false;
};

} // namespace platform::gfx::test
