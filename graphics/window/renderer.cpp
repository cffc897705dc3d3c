/*
 * Takes a Direct3D device through its life: initialize creates it, draw renders a frame per call,
 * and reset moves it between windowed and full-screen mode. Both parameter sets are filled in
 * initialize, and later resets pick one of them. A present that fails inside draw leads to a reset
 * into windowed mode, which releases the current scene, rebuilds the draw context and creates the
 * scene again. The current scene is the one last passed to draw, so a reset before the first frame
 * has none to recreate.
 */
#include "graphics/window/renderer.h"

#include "foundation/zmessage_box.h"
#include "foundation/zstring.h"
#include "graphics/scene/scene.h"
#include "graphics/window/close_dialog_manager.h"

namespace zolt::dxt {

using namespace platform::gfx;

namespace {

constexpr std::uint32_t ENABLED = 1;

struct DeviceKind {
    DeviceType type;
    std::uint32_t behaviour;
};

// Fastest first: hardware vertex processing, then software vertex processing, then the reference device.
constexpr DeviceKind deviceKinds[] = {
    {DeviceType::HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
    {DeviceType::HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    {DeviceType::REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};

void initializeError(const char16_t* text) {
    util::ZMessageBox::error(u"Renderer.initialize()", text);
}

// Ends the frame on every way out of the scene's draw, an exception's included: no sprite pass is
// left open, nothing queued outlives the frame, and the scene is ended.
class SceneEnder {
public:
    SceneEnder(Device& device, DirectGraphics* graphics) : device_(device), graphics_(graphics) {}
    ~SceneEnder() {
        // The draw context finishes before the scene is ended, since Direct3D expects drawing to
        // lie between beginScene and endScene.
        if (graphics_) {
            graphics_->endFrame();
        }
        device_.endScene();
    }
    SceneEnder(const SceneEnder&) = delete;
    SceneEnder& operator=(const SceneEnder&) = delete;

private:
    Device& device_;
    DirectGraphics* graphics_;
};

} // namespace

const char16_t* deviceErrorName(Result result) {
    switch (result) {
    case D3DERR_OUTOFVIDEOMEMORY:
        return u"D3DERR_OUTOFVIDEOMEMORY";
    case D3DERR_INVALIDCALL:
        return u"D3DERR_INVALIDCALL";
    case E_OUTOFMEMORY:
        return u"E_OUTOFMEMORY";
    default:
        return u"未知のエラーｗ";
    }
}

Renderer::~Renderer() {
    release();
}

bool Renderer::initialize(platform::window::WindowHandle* handle, bool fullScreenMode, int width,
                          int height) {
    // Stored first, because fillParameters reads the native window from it.
    window = handle;
    direct3d = graphicsSystem().createDirect3D();
    if (!direct3d) {
        initializeError(u"Direct3Dオブジェクトを生成できませんでした…");
        return false;
    }
    DisplayMode mode;
    if (failed(direct3d->getAdapterDisplayMode(mode))) {
        initializeError(u"ディスプレイモードを生成できませんでした…");
        return false;
    }
    fillParameters(mode, width, height);
    const PresentParameters& chosen = fullScreenMode ? fullScreenParams : windowedParams;
    if (!createDevice(chosen)) {
        initializeError(u"Direct3Dデバイスを生成できませんでした…");
        return false;
    }
    fullScreen = fullScreenMode;
    device->setRenderState(RenderState::ZENABLE, D3DZB_TRUE);
    device->setRenderState(RenderState::ZWRITEENABLE, ENABLED);
    viewport = {0, 0, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0.0f, 1.0f};
    device->setViewport(viewport);
    device->reset(chosen);
    graphics = std::make_unique<DirectGraphics>(device.get());
    return true;
}

// Builds both sets from one base, so they share size, format and depth buffer and differ only in
// the windowed flag, the lockable back buffer and the refresh rate. The rate goes into the
// full-screen set alone, as Direct3D accepts none for a windowed device.
void Renderer::fillParameters(const DisplayMode& mode, int width, int height) {
    PresentParameters parameters;
    parameters.backBufferWidth = static_cast<std::uint32_t>(width);
    parameters.backBufferHeight = static_cast<std::uint32_t>(height);
    parameters.backBufferFormat = mode.format;
    parameters.backBufferCount = 1;
    parameters.multiSampleType = D3DMULTISAMPLE_NONE;
    parameters.swapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.deviceWindow = window ? *window : nullptr;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = D3DFMT_D16;
    windowedParams = parameters;
    windowedParams.windowed = true;
    fullScreenParams = parameters;
    fullScreenParams.windowed = false;
    fullScreenParams.flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    fullScreenParams.fullScreenRefreshRateInHz = mode.refreshRate;
}

// Tries deviceKinds in order and keeps the first that works. Success takes both a good result and
// a non-null device; after any other outcome the pointer is cleared, so a false return leaves no
// device behind.
bool Renderer::createDevice(const PresentParameters& parameters) {
    for (const DeviceKind& kind : deviceKinds) {
        if (succeeded(direct3d->createDevice(kind.type, parameters.deviceWindow, kind.behaviour, parameters,
                                             device)) &&
            device) {
            return true;
        }
        device.reset();
    }
    return false;
}

// A failed clear ends the frame before present, whereas a failed beginScene only skips the drawing
// and still presents. D3D_OK does not prove that a picture was shown: it is also the answer
// without a device or scene, and after a failed present that was recovered.
Result Renderer::draw(Scene* scene) {
    if (!device || !scene) {
        return D3D_OK;
    }
    // Kept beyond this frame without ownership: a later reset calls release and create on it, so
    // the scene must still be alive then.
    currentScene = scene;
    const std::uint32_t argb = clearColor.toARGB();
    if (const Result cleared = device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, argb, 1.0f, 0);
        failed(cleared)) {
        return cleared;
    }
    if (succeeded(device->beginScene())) {
        drawScene(scene);
    }
    if (const Result presented = device->present(); failed(presented)) {
        return recoverFromFailedPresent();
    }
    return D3D_OK;
}

void Renderer::drawScene(Scene* scene) {
    // Declared before any drawing so that its destructor runs last, after the scene and the
    // overlays on top of it.
    const SceneEnder ender(*device, graphics.get());
    scene->draw(graphics.get());
    for (IDrawEffect* overlay : overlays) {
        overlay->draw(graphics.get());
    }
}

// A lost present is recovered as a switch to windowed mode: the scene's device resources are
// released and created again around the reset, and the draw context is rebuilt.
Result Renderer::recoverFromFailedPresent() {
    // Read before the reset, which leaves fullScreen false.
    const bool wasFullScreen = fullScreen;
    const bool recovered = reset(window, false);
    if (wasFullScreen && windowedFallback) {
        windowedFallback();
    }
    if (recovered) {
        return D3D_OK;
    }
    // The device may have reset well and only the scene's create failed; lastResetResult then
    // holds a success, so E_FAIL is returned instead.
    return failed(lastResetResult) ? lastResetResult : E_FAIL;
}

// What depends on the device is let go before resetDevice and rebuilt after it. Overlays are
// dropped and not put back, so their owners must add them again after each reset.
bool Renderer::reset(platform::window::WindowHandle* handle, bool fullScreenMode) {
    if (!device) {
        return false;
    }
    window = handle;
    if (currentScene) {
        currentScene->release();
    }
    releaseDialogResources();
    overlays.clear();
    graphics.reset();
    const bool inRequestedMode = resetDevice(fullScreenMode);
    // When full screen is asked for and refused, inRequestedMode is false, so fullScreen becomes
    // false and reset returns false, although the scene is still created again for the device.
    fullScreen = inRequestedMode && fullScreenMode;
    // The draw context comes first, so that a scene whose create throws leaves a usable renderer.
    graphics = std::make_unique<DirectGraphics>(device.get());
    const bool sceneCreated = recreateScene();
    return inRequestedMode && sceneCreated;
}

bool Renderer::resetDevice(bool fullScreenMode) {
    // Holds the result for the requested mode; the windowed retry below does not overwrite it, so
    // recoverFromFailedPresent can report the first failure.
    lastResetResult = device->reset(fullScreenMode ? fullScreenParams : windowedParams);
    if (succeeded(lastResetResult)) {
        return true;
    }
    ZString text(u"デバイスのリセットに失敗しました。：");
    text += deviceErrorName(lastResetResult);
    util::ZMessageBox::error(u"Renderer::reset", text.c_str());
    util::ZMessageBox::error(u"モード調整", u"Windowモードで再開します。");
    device->reset(windowedParams);
    return false;
}

bool Renderer::recreateScene() {
    // Having no scene counts as success, since there is nothing to create.
    if (!currentScene || currentScene->create(window, device.get())) {
        return true;
    }
    util::ZMessageBox::error(u"Renderer::reset", u"Scene作成中に問題が起こりました。");
    return false;
}

// The message dialog holds nothing on the device; an image dialog is released and dropped, since its
// pictures belong to the device being reset.
void Renderer::releaseDialogResources() {
    dialog::CloseDialogManager::getInstance()->setImageDialog(nullptr);
}

void Renderer::release() {
    // Runs in reverse order of creation, because the draw context was given a raw pointer to the
    // device.
    graphics.reset();
    device.reset();
    direct3d.reset();
    overlays.clear();
    fullScreen = false;
}

} // namespace zolt::dxt
