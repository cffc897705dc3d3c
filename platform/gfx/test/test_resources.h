// The graphics test backend's textures, surfaces and vertex buffers: memory that tests can read,
// whose locks fail when the script says so.
#pragma once

#include "platform/gfx/memory_vertex_buffer.h"
#include "platform/gfx/pixel_buffer.h"
#include "platform/gfx/test/gfx_script.h"

namespace platform::gfx::test {

// A texture of one level, reported as managed A8R8G8B8 whatever the test does.
class TestTexture final : public Texture {
public:
    TestTexture(GfxScript& script, std::uint32_t width, std::uint32_t height)
        : script_(script), pixels_(width, height) {}

    Result getLevelDesc(std::uint32_t level, SurfaceDesc& desc) override;
    Result lockRect(std::uint32_t level, LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect(std::uint32_t level) override;

    const PixelBuffer& pixels() const { return pixels_; }

private:
    // Held by reference, so the script must outlive the texture.
    GfxScript& script_;
    PixelBuffer pixels_;
};

// The format and pool given here are only handed back by getDesc; they do not change how the
// pixels are stored, since the pixel buffer is not told of them.
class TestSurface final : public Surface {
public:
    TestSurface(GfxScript& script, std::uint32_t width, std::uint32_t height, std::uint32_t format,
                std::uint32_t pool)
        : script_(script), pixels_(width, height, 0xFF000000u), format_(format), pool_(pool) {}

    Result getDesc(SurfaceDesc& desc) override;
    Result lockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) override;
    Result unlockRect() override;

    // Writing through this access bypasses lockRect, so nothing is recorded and no scripted
    // failure applies.
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }

private:
    GfxScript& script_;
    PixelBuffer pixels_;
    std::uint32_t format_;
    std::uint32_t pool_;
};

// Overrides just the lock to add recording and scripted failures; the rest of the behaviour,
// unlocking included, is inherited from MemoryVertexBuffer.
class TestVertexBuffer final : public MemoryVertexBuffer {
public:
    TestVertexBuffer(GfxScript& script, std::uint32_t length, std::uint32_t fvf)
        : MemoryVertexBuffer(length, fvf), script_(script) {}

    // The script is asked before the base class, so a scripted failure leaves data as the caller
    // passed it.
    Result lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t flags) override;

private:
    GfxScript& script_;
};

} // namespace platform::gfx::test
