// What a test tells the graphics test backend and reads back from it: the failures to give (an
// operation fails with a result, for a number of calls or until cleared), the display mode, and the
// log of calls every object of the backend writes to.
#pragma once

#include "platform/gfx/results.h"
#include "platform/gfx/types.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx::test {

enum class GfxOperation {
    createDirect3D,
    getAdapterDisplayMode,
    createDeviceHardware,           // HAL with hardware vertex processing
    createDeviceSoftwareProcessing, // HAL with software vertex processing
    createDeviceReference,          // the reference device
    reset,
    clear,
    beginScene,
    endScene,
    present,
    getBackBuffer,
    createSprite,
    createVertexBuffer,
    lockVertexBuffer,
    createTexture,
    lockTexture,
    createImageSurface,
    lockSurface,
    copyRects,
    drawPrimitive,
    decodeImage,
};

struct GfxCall {
    std::string operation;
    std::vector<std::int64_t> values;
};

class GfxScript {
public:
    static constexpr int always = -1;

    // The operation fails with the result for the next `times` calls (always: until succeed).
    void fail(GfxOperation operation, Result result, int times = always);
    void succeed(GfxOperation operation);
    // D3D_OK, or the scripted failure (one of its calls used up).
    Result check(GfxOperation operation);

    void setDisplayMode(const DisplayMode& mode) { displayMode_ = mode; }
    const DisplayMode& displayMode() const { return displayMode_; }

    void record(std::string operation, std::vector<std::int64_t> values = {});
    std::vector<GfxCall> calls() const;
    std::vector<GfxCall> callsOf(std::string_view operation) const;
    std::vector<std::string> operations() const;
    void clearCalls();

private:
    struct Failure {
        Result result;
        int remaining;
    };
    mutable std::mutex mutex_;
    std::map<GfxOperation, Failure> failures_;
    std::vector<GfxCall> calls_;
    DisplayMode displayMode_{1024, 768, 60, D3DFMT_X8R8G8B8};
};

} // namespace platform::gfx::test
