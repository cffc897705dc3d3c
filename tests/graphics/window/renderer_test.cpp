/*
 * Runs the Renderer against a recording graphics system, so a test can make a chosen device
 * operation fail and then read which operations were called and with what values. Initialisation
 * picks a device by fallback; a frame clears, begins a device scene, lets the Scene draw, ends it
 * and presents. A failed present leads into a reset, which has the scene release its resources and
 * create them again around the device's own reset. The renderer learns its current scene from
 * draw, so tests that expect those calls draw a frame first. Message boxes are recorded too, since
 * failures are reported through them.
 */
#include "graphics/window/close_dialog_manager.h"
#include "graphics/window/dx_frame.h"
#include "graphics/window/image_close_dialog.h"
#include "graphics/window/renderer.h"

#include "foundation/exceptions.h"
#include "graphics/draw/texture.h"
#include "graphics/scene/scene.h"
#include "platform/gfx/test/recording_graphics_system.h"
#include "platform/window/test/recording_message_boxes.h"
#include "platform/window/test/recording_window_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zolt::dxt {
namespace {

using namespace platform::gfx;
using platform::ScopedBackend;
using platform::gfx::test::GfxOperation;
using platform::window::MessageBoxService;
using platform::window::WindowHandle;
using platform::window::WindowSystem;

// A scene that logs its calls and runs what a test gives it as its draw.
class LoggingScene final : public Scene {
public:
    LoggingScene() : Scene(nullptr) {}
    void init() override { calls.push_back("init"); }
    void bindInput(event::InputInterface*) override {}
    bool create(WindowHandle*, Device* device) override {
        calls.push_back("create");
        // Kept so that a test can tell that the scene was given the renderer's own device.
        createdWith = device;
        return createSucceeds;
    }
    void update(event::InputInterface*) override {}
    void draw(DirectGraphics* graphics) override {
        calls.push_back("draw");
        drawnWith = graphics;
        if (onDraw) {
            onDraw(graphics);
        }
    }
    void release() override { calls.push_back("release"); }

    std::vector<std::string> calls;
    bool createSucceeds = true;
    Device* createdWith = nullptr;
    DirectGraphics* drawnWith = nullptr;
    std::function<void(DirectGraphics*)> onDraw;
};

// A graphics backend of its own for one case, failing the given operations with a result.
struct ScriptedGraphics {
    // The members are initialised before this body runs, although they are declared below it, so
    // the script is ready to take the failures.
    ScriptedGraphics(const std::vector<GfxOperation>& failing, Result result) {
        for (GfxOperation operation : failing) {
            script.fail(operation, result);
        }
    }
    // The order matters: the system refers to the script and the installed backend to the system,
    // so each is built after what it needs and destroyed before it.
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingGraphicsSystem system{script};
    ScopedBackend<GraphicsSystem> installed{system};
};

class RendererTest : public ::testing::Test {
protected:
    bool initialize(bool fullScreen = false) { return renderer.initialize(&window, fullScreen, 800, 600); }
    std::vector<std::string> operations() const { return script.operations(); }
    // Looks at the calls since the last clearCalls(), so a test that means one frame has to clear
    // the script first.
    bool called(const std::string& operation) const { return !script.callsOf(operation).empty(); }

    // Script, systems and backends stand before the renderer, so they are in place when it is
    // built and still there when it is destroyed.
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingGraphicsSystem graphicsSystem{script};
    platform::window::test::RecordingMessageBoxes boxes;
    ScopedBackend<GraphicsSystem> graphicsBackend{graphicsSystem};
    ScopedBackend<MessageBoxService> boxBackend{boxes};
    WindowHandle window = nullptr;
    Renderer renderer;
    LoggingScene scene;
};

TEST_F(RendererTest, InitializeBuildsBothParameterSetsFromTheDisplayMode) {
    // The mode has to be set before initialize(), which reads it. Its format reaches the back
    // buffer and its 75 Hz the full-screen set, while the size stays the 800 by 600 asked for and
    // not 1280 by 1024.
    script.setDisplayMode({1280, 1024, 75, D3DFMT_X8R8G8B8});
    ASSERT_TRUE(initialize());
    const PresentParameters& windowed = renderer.getWindowedParams();
    const PresentParameters& full = renderer.getFullScreenParams();
    EXPECT_EQ(windowed.backBufferWidth, 800u);
    EXPECT_EQ(windowed.backBufferHeight, 600u);
    EXPECT_EQ(windowed.backBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_TRUE(windowed.windowed);
    EXPECT_EQ(windowed.flags, 0u);
    // Direct3D 9 demands a refresh rate of 0 for a windowed swap chain, so the mode's 75 must not
    // be copied here.
    EXPECT_EQ(windowed.fullScreenRefreshRateInHz, 0u);
    EXPECT_TRUE(windowed.enableAutoDepthStencil);
    EXPECT_EQ(windowed.autoDepthStencilFormat, D3DFMT_D16);
    EXPECT_FALSE(full.windowed);
    EXPECT_EQ(full.flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    EXPECT_EQ(full.fullScreenRefreshRateInHz, 75u);
    ASSERT_NE(renderer.getGraphics(), nullptr);
    EXPECT_EQ(renderer.getGraphics()->getOwnerWidth(), 800);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RendererTest, DeviceCreationFallsBackFromHardwareToSoftwareToReference) {
    struct Case {
        std::vector<GfxOperation> failing;
        DeviceType created;
        std::uint32_t behaviour;
        std::size_t attempts;
    };
    // Each row makes one more tier fail. With hardware processing refused, for example, the second
    // attempt is again a HAL device but with software vertex processing; with both refused, the
    // third is the reference device.
    const Case cases[] = {
        {{}, DeviceType::HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, 1},
        {{GfxOperation::createDeviceHardware}, DeviceType::HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, 2},
        {{GfxOperation::createDeviceHardware, GfxOperation::createDeviceSoftwareProcessing},
         DeviceType::REF,
         D3DCREATE_SOFTWARE_VERTEXPROCESSING,
         3},
    };
    for (const Case& fallback : cases) {
        // Declared before the renderer so that initialize() finds this backend and the renderer is
        // gone before it is taken down.
        const ScriptedGraphics graphics(fallback.failing, D3DERR_NOTAVAILABLE);
        Renderer tiered;
        ASSERT_TRUE(tiered.initialize(&window, false, 800, 600));
        const auto attempts = graphics.script.callsOf("createDevice");
        ASSERT_EQ(attempts.size(), fallback.attempts);
        // The last attempt is the one that succeeded. Its first recorded value is the device type,
        // its second the behaviour flags.
        EXPECT_EQ(attempts.back().values.at(0), static_cast<std::int64_t>(fallback.created));
        EXPECT_EQ(attempts.back().values.at(1), fallback.behaviour);
    }
    // Falling back is silent; a box appears when the last tier fails too, as the next test shows.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RendererTest, EachInitializeFailureIsABoxAndFalse) {
    struct Case {
        std::vector<GfxOperation> failing;
        const char16_t* text;
    };
    // One row for each stage of initialize(). The device row has to fail all three tiers, because
    // a single refusal would just move on to the next tier.
    const Case cases[] = {
        {{GfxOperation::createDirect3D}, u"Direct3Dオブジェクトを生成できませんでした…"},
        {{GfxOperation::getAdapterDisplayMode}, u"ディスプレイモードを生成できませんでした…"},
        {{GfxOperation::createDeviceHardware, GfxOperation::createDeviceSoftwareProcessing,
          GfxOperation::createDeviceReference},
         u"Direct3Dデバイスを生成できませんでした…"},
    };
    for (const Case& failure : cases) {
        const ScriptedGraphics graphics(failure.failing, E_FAIL);
        // The recorded boxes outlive a round, so they are cleared to let the count of 1 belong to
        // this failure alone.
        boxes.clear();
        Renderer failing;
        EXPECT_FALSE(failing.initialize(&window, false, 800, 600));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, u"Renderer.initialize()");
        EXPECT_EQ(boxes.shown()[0].text, failure.text);
        EXPECT_EQ(failing.getDevice(), nullptr);
        EXPECT_EQ(failing.draw(&scene), D3D_OK) << "without a device a frame does nothing";
        EXPECT_TRUE(scene.calls.empty());
    }
}

TEST_F(RendererTest, AFrameClearsDrawsTheSceneAndPresents) {
    ASSERT_TRUE(initialize());
    renderer.setClearColor(Color(1, 2, 3, 255));
    // Drops what initialize() called, its own device reset included, so that the list below is
    // exactly one frame.
    script.clearCalls();
    EXPECT_EQ(renderer.draw(&scene), D3D_OK);
    EXPECT_EQ(operations(), (std::vector<std::string>{"clear", "beginScene", "endScene", "present"}));
    // The colour is packed with alpha in the top byte: red 1, green 2, blue 3 and alpha 255 become
    // 0xFF010203.
    EXPECT_EQ(script.callsOf("clear")[0].values,
              (std::vector<std::int64_t>{D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF010203, 0}));
    // Drawing does not create the scene. It makes it the current one, which a later reset then
    // releases and creates.
    EXPECT_EQ(scene.calls, std::vector<std::string>{"draw"});
    EXPECT_EQ(scene.drawnWith, renderer.getGraphics());
    EXPECT_EQ(renderer.getCurrentScene(), &scene);
}

TEST_F(RendererTest, AFailedClearSkipsTheFrame) {
    ASSERT_TRUE(initialize());
    script.fail(GfxOperation::clear, D3DERR_INVALIDCALL, 1);
    script.clearCalls();
    // The clear's own error is answered, and neither the device scene nor the present is tried
    // after it.
    EXPECT_EQ(renderer.draw(&scene), D3DERR_INVALIDCALL);
    EXPECT_EQ(operations(), std::vector<std::string>{"clear"});
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(RendererTest, AFailedBeginScenePresentsWithoutDrawing) {
    ASSERT_TRUE(initialize());
    script.fail(GfxOperation::beginScene, D3DERR_INVALIDCALL, 1);
    script.clearCalls();
    // No endScene follows, as no scene was begun, but the frame still presents what the clear left
    // and counts as a success.
    EXPECT_EQ(renderer.draw(&scene), D3D_OK);
    EXPECT_EQ(operations(), (std::vector<std::string>{"clear", "beginScene", "present"}));
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(RendererTest, AFailedPresentResetsWindowedAroundTheScenesResources) {
    ASSERT_TRUE(initialize(true));
    // This first frame makes the scene current; without it the recovery below would have no scene
    // to release and create.
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    // The count of 1 fails the next present and lets later ones pass.
    script.fail(GfxOperation::present, D3DERR_DEVICELOST, 1);
    int fallbacks = 0;
    renderer.setWindowedFallback([&] { ++fallbacks; });
    scene.calls.clear();
    script.clearCalls();
    // The scene was drawn before the present failed, so the lost frame is not drawn again. The
    // answer is D3D_OK because the reset brought the device back.
    EXPECT_EQ(renderer.draw(&scene), D3D_OK);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"draw", "release", "create"}));
    ASSERT_EQ(script.callsOf("reset").size(), 1u);
    // The first recorded value of a reset is the windowed flag: 1 here, 0 for a full-screen reset.
    EXPECT_EQ(script.callsOf("reset")[0].values.at(0), 1) << "the windowed parameters";
    EXPECT_NE(renderer.getGraphics(), nullptr);
    EXPECT_TRUE(called("getBackBuffer")) << "the draw context is rebuilt for the reset device";
    EXPECT_FALSE(renderer.isFullScreen());
    // Leaving full screen is what triggers the callback, once per recovery; the window itself has
    // to follow the renderer there.
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(RendererTest, AFailedPresentWhoseResetFailsAnswersTheResetsError) {
    ASSERT_TRUE(initialize(false));
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    script.fail(GfxOperation::present, D3DERR_DEVICELOST, 1);
    script.fail(GfxOperation::reset, D3DERR_OUTOFVIDEOMEMORY, 1);
    // The caller gets the error of the reset, not the D3DERR_DEVICELOST that started the recovery.
    EXPECT_EQ(renderer.draw(&scene), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(boxes.shown().size(), 2u) << "the reset's two boxes";
    EXPECT_NE(renderer.getGraphics(), nullptr);
}

TEST_F(RendererTest, AFailedWindowedPresentResetsWithoutAFallback) {
    ASSERT_TRUE(initialize(false));
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    script.fail(GfxOperation::present, D3DERR_DEVICELOST, 1);
    int fallbacks = 0;
    renderer.setWindowedFallback([&] { ++fallbacks; });
    EXPECT_EQ(renderer.draw(&scene), D3D_OK);
    // The script was not cleared after initialize(), so the reset made there is still in the
    // count.
    EXPECT_EQ(script.callsOf("reset").size(), 1u + 1u) << "initialize's own reset and the recovery";
    // The renderer was windowed already, so there is no change of mode to tell the callback about.
    EXPECT_EQ(fallbacks, 0);
}

TEST_F(RendererTest, ResetReleasesAndCreatesTheSceneAroundTheDevice) {
    ASSERT_TRUE(initialize());
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    scene.calls.clear();
    script.clearCalls();
    EXPECT_TRUE(renderer.reset(&window, true));
    // Direct3D 9 refuses to reset a device while resources in its default pool are alive, hence
    // the release first and the create afterwards.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"release", "create"})) << "init is not called";
    // A reset keeps the device object, so the scene is handed the same device again.
    EXPECT_EQ(scene.createdWith, renderer.getDevice());
    EXPECT_EQ(script.callsOf("reset").at(0).values.at(0), 0) << "the full-screen parameters";
    EXPECT_TRUE(renderer.isFullScreen());
    EXPECT_NE(renderer.getGraphics(), nullptr);
}

// A dialog drawn inside the game's own picture; nothing in it matters here but that it exists.
class PictureDialog final : public dialog::ImageCloseDialog {
public:
    PictureDialog() : ImageCloseDialog(false, 0, 32, 32) {}

protected:
    void create(platform::gfx::Device&) override {}
};

TEST_F(RendererTest, AResetDropsTheImageCloseDialogWithTheDevicesPictures) {
    ASSERT_TRUE(initialize());
    auto* dialogs = dialog::CloseDialogManager::getInstance();
    dialogs->setImageDialog(std::make_unique<PictureDialog>());
    EXPECT_TRUE(renderer.reset(&window, false));
    // The manager loses the whole dialog here, unlike with releaseImageDialog(), which keeps it
    // for a rebuild. No frame was drawn before, so this does not depend on a current scene.
    EXPECT_EQ(dialogs->getImageDialog(), nullptr);
    // The manager is a singleton, so it is released here to leave nothing for the next test.
    dialog::CloseDialogManager::releaseInstance();
}

TEST_F(RendererTest, AFailedResetShowsItsTwoBoxesAndEndsWindowed) {
    struct Case {
        Result error;
        const char16_t* name;
    };
    // Three codes are shown by name. D3DERR_DEVICELOST stands for the rest, which share one
    // fallback text.
    const Case cases[] = {{D3DERR_OUTOFVIDEOMEMORY, u"D3DERR_OUTOFVIDEOMEMORY"},
                          {D3DERR_INVALIDCALL, u"D3DERR_INVALIDCALL"},
                          {E_OUTOFMEMORY, u"E_OUTOFMEMORY"},
                          {D3DERR_DEVICELOST, u"未知のエラーｗ"}};
    ASSERT_TRUE(initialize());
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    for (const Case& failure : cases) {
        boxes.clear();
        script.clearCalls();
        // Fails the full-screen reset alone; the windowed one that follows it must succeed.
        script.fail(GfxOperation::reset, failure.error, 1);
        // The answer is false although the renderer ends up usable: windowed and with a draw
        // context. That is also why the loop can go on with the same renderer.
        EXPECT_FALSE(renderer.reset(&window, true));
        const auto shown = boxes.shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].caption, u"Renderer::reset");
        EXPECT_EQ(shown[0].text, std::u16string(u"デバイスのリセットに失敗しました。：") + failure.name);
        EXPECT_EQ(shown[1].caption, u"モード調整");
        EXPECT_EQ(shown[1].text, u"Windowモードで再開します。");
        const auto resets = script.callsOf("reset");
        ASSERT_EQ(resets.size(), 2u);
        EXPECT_EQ(resets[1].values.at(0), 1) << "then reset windowed";
        EXPECT_FALSE(renderer.isFullScreen());
        EXPECT_NE(renderer.getGraphics(), nullptr);
    }
}

TEST_F(RendererTest, AResetWhoseSceneCannotBeCreatedIsReported) {
    ASSERT_TRUE(initialize());
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    // Set after the first frame, so the failure falls on the create that the reset calls once the
    // device itself is back.
    scene.createSucceeds = false;
    EXPECT_FALSE(renderer.reset(&window, false));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, u"Renderer::reset");
    EXPECT_EQ(boxes.shown()[0].text, u"Scene作成中に問題が起こりました。");
    // The draw context exists even though the scene could not be created.
    EXPECT_NE(renderer.getGraphics(), nullptr);
}

TEST_F(RendererTest, AnExceptionFromTheScenesDrawStillEndsThePassAndTheScene) {
    ASSERT_TRUE(initialize());
    // The cast holds because the installed graphics system is the recording one, so its devices
    // are RecordingDevice objects.
    auto* device = static_cast<platform::gfx::test::RecordingDevice*>(renderer.getDevice());
    // Opens a sprite pass and then throws by drawing a null texture, so both the pass and the
    // device scene are open when the exception leaves the scene.
    scene.onDraw = [](DirectGraphics* graphics) {
        graphics->startSprite();
        graphics->drawTexture(nullptr, 0, 0);
    };
    script.clearCalls();
    // The exception reaches the caller, but the renderer must first end the sprite pass and the
    // device scene. Direct3D rejects a beginScene inside an open scene, so the next frame would
    // otherwise fail.
    EXPECT_THROW(renderer.draw(&scene), excp::NullPointerException);
    EXPECT_FALSE(device->inScene());
    EXPECT_FALSE(renderer.getGraphics()->isSpriteBegun());
    EXPECT_TRUE(called("spriteEnd"));
    scene.onDraw = nullptr;
    EXPECT_EQ(renderer.draw(&scene), D3D_OK) << "the next frame begins a scene again";
}

TEST_F(RendererTest, WhatASceneQueuedButNeverFlushedIsDroppedAtTheFrameEnd) {
    ASSERT_TRUE(initialize());
    material::Texture texture;
    texture.createSolid(*renderer.getDevice(), 4, 4, 0xFFFFFFFF);
    // Queues one entry in each of the two queues and never flushes them. Left in place, they would
    // turn up in a later frame.
    scene.onDraw = [&](DirectGraphics* graphics) {
        graphics->queueTexture(&texture, 0, 0);
        graphics->queueQuad(&texture, 0, 0);
    };
    ASSERT_EQ(renderer.draw(&scene), D3D_OK);
    EXPECT_EQ(renderer.getGraphics()->queuedSprites(), 0u);
    EXPECT_EQ(renderer.getGraphics()->queuedQuads(), 0u);
}

TEST_F(RendererTest, OverlaysAreDrawnOverTheSceneAndDroppedByAReset) {
    struct CountingOverlay final : IDrawEffect {
        void draw(DirectGraphics*) override { ++draws; }
        int draws = 0;
    } overlay;
    ASSERT_TRUE(initialize());
    renderer.addOverlay(&overlay);
    renderer.draw(&scene);
    EXPECT_EQ(overlay.draws, 1);
    // Besides the device, a reset clears the overlay list, so whoever wants the overlay afterwards
    // has to add it again. The count therefore stays at 1 through the second frame.
    renderer.reset(&window, false);
    renderer.draw(&scene);
    EXPECT_EQ(overlay.draws, 1);
}

TEST(DeviceErrorNameTest, NamesTheThreeKnownCodes) {
    EXPECT_EQ(std::u16string(deviceErrorName(D3DERR_OUTOFVIDEOMEMORY)), u"D3DERR_OUTOFVIDEOMEMORY");
    EXPECT_EQ(std::u16string(deviceErrorName(D3DERR_INVALIDCALL)), u"D3DERR_INVALIDCALL");
    EXPECT_EQ(std::u16string(deviceErrorName(E_OUTOFMEMORY)), u"E_OUTOFMEMORY");
    // Any code outside the three gets the fallback text, even the success code D3D_OK.
    EXPECT_EQ(std::u16string(deviceErrorName(E_FAIL)), u"未知のエラーｗ");
    EXPECT_EQ(std::u16string(deviceErrorName(D3D_OK)), u"未知のエラーｗ");
}

} // namespace
} // namespace zolt::dxt
