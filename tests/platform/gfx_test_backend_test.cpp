/*
 * Tests a graphics backend that records what is drawn and fails on request, and the image-loading
 * functions that run on it. A shared GfxScript steers everything: a test tells it which operation
 * is to fail, with which code and for how many calls, then makes the call and checks both the
 * returned code and what the device recorded. Devices, the Direct3D object and the image decoder
 * are all built on that script, so a failure set after they exist still takes effect. The
 * image-loading tests also install a scripted decoder, because the loading functions are not
 * handed one, and queue its images before each load that should decode.
 */
#include "platform/gfx/image_loading.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/gfx/test/scripted_image_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace platform::gfx::test {
namespace {

// Members are built in the order they are declared, so script has to stay above the device that is
// constructed from it. Each test gets its own fixture object, so neither scripted failures nor
// recorded draws pass from one test to the next.
class GfxTestBackendTest : public ::testing::Test {
protected:
    GfxScript script;
    RecordingDevice device{script};
};

// Pairs an operation the script can fail with a call that runs it. The call has to return the
// result of that very operation, or the scripted code would never come back to the test.
struct FailableCall {
    const char* name;
    GfxOperation operation;
    std::function<Result(RecordingDevice&)> call;
};

// The objects made by these calls are locals of the lambdas and are gone when the call returns, so
// a call can be repeated on the same device. Calls that lock something first create it; the script
// fails only the lock, so that creation goes through.
std::vector<FailableCall> failableCalls() {
    return {
        {"clear", GfxOperation::clear,
         [](RecordingDevice& d) { return d.clear(D3DCLEAR_TARGET, 0, 1.0f, 0); }},
        {"beginScene", GfxOperation::beginScene, [](RecordingDevice& d) { return d.beginScene(); }},
        {"present", GfxOperation::present, [](RecordingDevice& d) { return d.present(); }},
        {"reset", GfxOperation::reset,
         [](RecordingDevice& d) { return d.reset(RecordingDevice::defaultParameters()); }},
        {"getBackBuffer", GfxOperation::getBackBuffer,
         [](RecordingDevice& d) {
             Surface* backBuffer = nullptr;
             return d.getBackBuffer(0, backBuffer);
         }},
        {"createSprite", GfxOperation::createSprite,
         [](RecordingDevice& d) {
             std::unique_ptr<Sprite> sprite;
             return d.createSprite(sprite);
         }},
        {"createVertexBuffer", GfxOperation::createVertexBuffer,
         [](RecordingDevice& d) {
             std::unique_ptr<VertexBuffer> buffer;
             return d.createVertexBuffer(112, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED, buffer);
         }},
        {"lockVertexBuffer", GfxOperation::lockVertexBuffer,
         [](RecordingDevice& d) {
             std::unique_ptr<VertexBuffer> buffer;
             // The result is dropped because the failure under test belongs to the lock on the
             // last line; the buffer must exist by then.
             d.createVertexBuffer(112, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED, buffer);
             void* data = nullptr;
             return buffer->lock(0, 0, data, 0);
         }},
        {"createTexture", GfxOperation::createTexture,
         [](RecordingDevice& d) {
             std::unique_ptr<Texture> made;
             return d.createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made);
         }},
        {"lockTexture", GfxOperation::lockTexture,
         [](RecordingDevice& d) {
             std::unique_ptr<Texture> made;
             d.createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made);
             LockedRect locked;
             return made->lockRect(0, locked, nullptr, D3DLOCK_DISCARD);
         }},
        {"createImageSurface", GfxOperation::createImageSurface,
         [](RecordingDevice& d) {
             std::unique_ptr<Surface> made;
             return d.createImageSurface(4, 4, D3DFMT_X8R8G8B8, made);
         }},
    };
}

TEST_F(GfxTestBackendTest, EveryFailableCallFailsOnceWithTheScriptedResult) {
    for (const FailableCall& failable : failableCalls()) {
        SCOPED_TRACE(failable.name);
        // A script and device of its own for each entry keeps a failure or record of one operation
        // from reaching the next entry.
        GfxScript calls;
        RecordingDevice fresh(calls);
        // The count of 1 covers a single call: the first returns the scripted code and the second
        // succeeds. For the two locks this also shows that creating the object does not use up the
        // failure.
        calls.fail(failable.operation, D3DERR_DEVICELOST, 1);
        EXPECT_EQ(failable.call(fresh), D3DERR_DEVICELOST);
        EXPECT_EQ(failable.call(fresh), D3D_OK) << "a failure for one call is used up";
    }
}

TEST_F(GfxTestBackendTest, ResetFailsWithEachNamedCodeUntilToldToSucceed) {
    for (Result code : {D3DERR_OUTOFVIDEOMEMORY, D3DERR_INVALIDCALL, E_OUTOFMEMORY, D3DERR_DEVICENOTRESET}) {
        // Without a count the failure lasts until succeed is called. Setting another failure for
        // the same operation replaces the code, which is why each round of the loop sees its own.
        script.fail(GfxOperation::reset, code);
        PresentParameters fullScreen = RecordingDevice::defaultParameters();
        // The default is windowed, so asking for full screen makes it visible whether a reset took
        // hold.
        fullScreen.windowed = false;
        EXPECT_EQ(device.reset(fullScreen), code);
        EXPECT_EQ(device.reset(fullScreen), code) << "an always-failure stays";
        EXPECT_TRUE(device.presentParameters().windowed) << "a failed reset changes nothing";
    }
    // Lifts the lasting failure left by the final round of the loop; without it the reset below
    // would still return D3DERR_DEVICENOTRESET.
    script.succeed(GfxOperation::reset);
    PresentParameters fullScreen = RecordingDevice::defaultParameters();
    fullScreen.windowed = false;
    EXPECT_EQ(device.reset(fullScreen), D3D_OK);
    EXPECT_FALSE(device.presentParameters().windowed);
}

TEST_F(GfxTestBackendTest, DevicesFailByKindAndTheSystemCanBeMissing) {
    RecordingGraphicsSystem system(script);
    // Creating the system reports failure as a null pointer, so the scripted code itself is not
    // seen here. The count of 1 lets the next call succeed.
    script.fail(GfxOperation::createDirect3D, E_FAIL, 1);
    EXPECT_EQ(system.createDirect3D(), nullptr);
    const auto direct3d = system.createDirect3D();
    ASSERT_NE(direct3d, nullptr);

    script.fail(GfxOperation::getAdapterDisplayMode, D3DERR_NOTAVAILABLE, 1);
    DisplayMode mode;
    EXPECT_EQ(direct3d->getAdapterDisplayMode(mode), D3DERR_NOTAVAILABLE);
    // Set after direct3d was created and still returned by it, so the mode is looked up in the
    // script at the time of the call.
    script.setDisplayMode({1280, 720, 75, D3DFMT_X8R8G8B8});
    ASSERT_EQ(direct3d->getAdapterDisplayMode(mode), D3D_OK);
    EXPECT_EQ(mode.refreshRate, 75u);

    // Both failures stay in force for the rest of the test. Which one applies depends on the
    // device type and the vertex processing flag together: HAL with hardware processing gives the
    // first code, HAL with software processing the second.
    script.fail(GfxOperation::createDeviceHardware, D3DERR_NOTAVAILABLE);
    script.fail(GfxOperation::createDeviceSoftwareProcessing, D3DERR_INVALIDCALL);
    const PresentParameters parameters = RecordingDevice::defaultParameters();
    std::unique_ptr<Device> created;
    EXPECT_EQ(direct3d->createDevice(DeviceType::HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                     parameters, created),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->createDevice(DeviceType::HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     parameters, created),
              D3DERR_INVALIDCALL);
    // Software processing alone does not select the failure: the same flag with a REF device
    // succeeds while both failures are still set.
    EXPECT_EQ(direct3d->createDevice(DeviceType::REF, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     parameters, created),
              D3D_OK);
    EXPECT_NE(created, nullptr);
    // Refused calls are logged as well: two failures and one success make three.
    EXPECT_EQ(script.callsOf("createDevice").size(), 3u);
}

TEST_F(GfxTestBackendTest, AStripOfTwoTrianglesIsRecordedWithTheStatesOfItsDraw) {
    // The fifth value of each corner is its diffuse colour, used here as a label from 1 to 4 so
    // that the recorded vertex order can be read back.
    const QuadVertex corners[4] = {
        {0, 0, 0, 1, 1, 0, 0}, {8, 0, 0, 1, 2, 1, 0}, {0, 8, 0, 1, 3, 0, 1}, {8, 8, 0, 1, 4, 1, 1}};
    std::unique_ptr<VertexBuffer> buffer;
    ASSERT_EQ(
        device.createVertexBuffer(sizeof corners, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED, buffer),
        D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, data, 0), D3D_OK);
    // The pointer is valid only between lock and unlock, so the corners have to be copied in
    // before the buffer is unlocked.
    std::memcpy(data, corners, sizeof corners);
    buffer->unlock();
    device.setStreamSource(0, buffer.get(), sizeof(QuadVertex));
    device.setVertexShader(QUAD_FVF);
    EXPECT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL) << "outside a scene";
    device.beginScene();
    device.setRenderState(RenderState::BLENDOP, D3DBLENDOP_REVSUBTRACT);
    ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    // A strip of n triangles uses n + 2 vertices. Two triangles need the four that the buffer
    // holds; three would need a fifth.
    EXPECT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 3), D3DERR_INVALIDCALL) << "past the buffer's end";
    // The stride must equal the size of a QuadVertex, even though a smaller one would keep the
    // reads inside the buffer.
    device.setStreamSource(0, buffer.get(), 24);
    EXPECT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL) << "wrong stride";

    // Four draws were tried and three refused; a refused draw leaves no record.
    ASSERT_EQ(device.primitives().size(), 1u);
    const DrawnPrimitive& drawn = device.primitives()[0];
    std::vector<std::uint32_t> order;
    // The strip is recorded as separate triangles, three vertices each: corners 1, 2, 3 and then
    // 2, 3, 4. The second triangle keeps the order of the strip, without the swap that would even
    // out the winding.
    for (const QuadVertex& vertex : drawn.triangles) {
        order.push_back(vertex.diffuse);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(drawn.states.renderState(RenderState::BLENDOP), D3DBLENDOP_REVSUBTRACT);
    EXPECT_EQ(drawn.states.textureStageState(0, TextureStageState::MAGFILTER), D3DTEXF_POINT)
        << "device default";
}

TEST_F(GfxTestBackendTest, ClearsAndSurfaceCopiesChangeTheBackBuffer) {
    device.clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    EXPECT_EQ(device.backBuffer().pixels().at(799, 599), 0xFF102030u);
    std::unique_ptr<Surface> image;
    ASSERT_EQ(device.createImageSurface(4, 4, D3DFMT_X8R8G8B8, image), D3D_OK);
    Surface* backBuffer = nullptr;
    ASSERT_EQ(device.getBackBuffer(0, backBuffer), D3D_OK);
    // The copy lands with its top left corner at (10, 20), inside the area cleared to 0xFF102030,
    // so a changed pixel there proves that the copy arrived.
    ASSERT_EQ(device.copyRects(*image, {0, 0, 4, 4}, *backBuffer, {10, 20}), D3D_OK);
    // Nothing was written to the image, and its format has no alpha: it arrives as opaque black,
    // not as transparent zero.
    EXPECT_EQ(device.backBuffer().pixels().at(10, 20), 0xFF000000u);
    // 798 + 4 = 802 lies past the right edge. Such a copy is refused as a whole, not clipped.
    EXPECT_EQ(device.copyRects(*image, {0, 0, 4, 4}, *backBuffer, {798, 0}), D3DERR_INVALIDCALL);
}

TEST_F(GfxTestBackendTest, SpriteDrawsAreRecordedWithTheirDefaults) {
    std::unique_ptr<Sprite> sprite;
    ASSERT_EQ(device.createSprite(sprite), D3D_OK);
    std::unique_ptr<Texture> texture;
    device.createTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture);
    // Drawing is allowed only between begin and end, so this valid texture is refused.
    EXPECT_EQ(sprite->draw(texture.get(), nullptr, nullptr, nullptr, 0, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(sprite->begin(), D3D_OK);
    // A negative x scale mirrors the picture; it must be recorded with its sign.
    const Vector2 scaling{-1.0f, 1.0f};
    const Vector2 at{74.0f, 5.0f};
    ASSERT_EQ(sprite->draw(texture.get(), nullptr, &scaling, nullptr, 1.5f, &at, 0x80FFFFFF), D3D_OK);
    // A missing texture is refused even between begin and end.
    EXPECT_EQ(sprite->draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(sprite->end(), D3D_OK);
    // Only the one accepted draw of the three is recorded.
    ASSERT_EQ(device.spriteDraws().size(), 1u);
    const SpriteDraw& draw = device.spriteDraws()[0];
    // A null source rectangle stands for the whole texture, here 64 by 32.
    EXPECT_EQ(draw.source, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(draw.scaling.x, -1.0f);
    EXPECT_EQ(draw.translation.x, 74.0f);
    EXPECT_EQ(draw.colour, 0x80FFFFFFu);
    EXPECT_EQ(script.operations().back(), "spriteEnd");
}

class ImageLoadingTest : public GfxTestBackendTest {
protected:
    // The decoder is declared before installed, so it is constructed by the time it is passed in,
    // and it is destroyed after it. Swapping the two members would install a decoder that does not
    // exist yet.
    ImageLoadingTest() : installed(decoder) {}
    ScriptedImageDecoder decoder{script};
    ScopedBackend<ImageDecoder> installed;
    // The content does not matter, since the scripted decoder answers from its queue and not from
    // these bytes.
    const std::vector<std::byte> file = std::vector<std::byte>(16);
};

TEST_F(ImageLoadingTest, ATextureGetsTheImagesOwnSizeAndItsColourKeyCleared) {
    decoder.queueImage({3, 1, {0xFF00FF00, 0xFFFF00FF, 0x7FFF00FF}});
    std::unique_ptr<Texture> texture;
    ASSERT_EQ(createTextureFromFileInMemory(device, file, D3DPOOL_MANAGED, 0xFFFF00FF, texture), D3D_OK);
    // The cast relies on the recording device making its textures as TestTexture, which lets the
    // test read the pixels without a lock.
    const auto& pixels = static_cast<TestTexture&>(*texture).pixels();
    EXPECT_EQ(pixels.width(), 3u) << "no rounding up to a power of two";
    EXPECT_EQ(pixels.pixels(), (std::vector<std::uint32_t>{0xFF00FF00, 0x00000000, 0x7FFF00FF}))
        << "only the exact colour, alpha included, is keyed";
}

TEST_F(ImageLoadingTest, FailuresOfDecodingCreationAndLockPassOn) {
    std::unique_ptr<Texture> texture;
    // The three failures follow the order in which a load works: decode, create the texture, lock
    // it. Each is set for one call, so it is spent before the next case. The later cases queue an
    // image because they have to get past decoding.
    script.fail(GfxOperation::decodeImage, D3DXERR_INVALIDDATA, 1);
    EXPECT_EQ(createTextureFromFileInMemory(device, file, D3DPOOL_MANAGED, 0, texture), D3DXERR_INVALIDDATA);
    decoder.queueImage({1, 1, {0}});
    script.fail(GfxOperation::createTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
    EXPECT_EQ(createTextureFromFileInMemory(device, file, D3DPOOL_MANAGED, 0, texture),
              D3DERR_OUTOFVIDEOMEMORY);
    decoder.queueImage({1, 1, {0}});
    script.fail(GfxOperation::lockTexture, D3DERR_INVALIDCALL, 1);
    EXPECT_EQ(createTextureFromFileInMemory(device, file, D3DPOOL_MANAGED, 0, texture), D3DERR_INVALIDCALL);
    // In the last case the texture had been created before its lock failed; it must not be handed
    // out half filled.
    EXPECT_EQ(texture, nullptr);
}

TEST_F(ImageLoadingTest, ASurfaceTakesTheImageUnscaledAndCutOff) {
    // The images are used in the order they are queued, one per call: the first load, the size
    // query, then the load that must fail. The query needs only the size, so its image has no
    // pixels; the last has two where 3 x 2 needs six.
    decoder.queueImage({3, 2, {1, 2, 3, 4, 5, 6}});
    decoder.queueImage({3, 2, {}});
    decoder.queueImage({3, 2, {1, 2}});
    std::unique_ptr<Surface> surface;
    ASSERT_EQ(device.createImageSurface(2, 2, D3DFMT_X8R8G8B8, surface), D3D_OK);
    ASSERT_EQ(loadSurfaceFromFileInMemory(*surface, file, 0), D3D_OK);
    // The surface is 2 x 2 and the image 3 wide, so each row loses its third pixel: 1 2 3 and 4 5
    // 6 become 1 2 and 4 5.
    EXPECT_EQ(static_cast<TestSurface&>(*surface).pixels().pixels(),
              (std::vector<std::uint32_t>{1, 2, 4, 5}));
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_EQ(getImageInfoFromFileInMemory(file, width, height), D3D_OK);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(loadSurfaceFromFileInMemory(*surface, file, 0), D3DXERR_INVALIDDATA)
        << "too few pixels for its size";
}

} // namespace
} // namespace platform::gfx::test
