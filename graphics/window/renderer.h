// zolt::dxt::Renderer: the graphics device of the window. It creates the device with its fallbacks,
// draws each frame (clear, begin, the scene's draw, end, present), resets the device when the screen
// mode changes or a present fails, and owns the draw context that every scene draws with.
#pragma once

#include "graphics/draw/color.h"
#include "graphics/draw/direct_graphics.h"
#include "platform/gfx/direct3d.h"
#include "platform/window/message_box.h"

#include <functional>
#include <memory>
#include <vector>

namespace zolt::dxt {

class Scene;

// Drawn over the scene every frame.
class IDrawEffect {
public:
    virtual ~IDrawEffect() = default;
    virtual void draw(DirectGraphics* graphics) = 0;
};

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Creates the device for the window (which must outlive the renderer) in the mode; failures
    // are error boxes and false.
    bool initialize(platform::window::WindowHandle* window, bool fullScreen, int width, int height);
    // One frame of the scene; the result of the step that ended the frame.
    platform::gfx::Result draw(Scene* scene);
    // Resets the device into the mode around the current scene's release and create; false when
    // the device ended in another mode or the scene could not be created again.
    bool reset(platform::window::WindowHandle* window, bool fullScreen);
    void release();

    void setClearColor(const Color& colour) { clearColor = colour; }
    const Color& getClearColor() const { return clearColor; }
    void addOverlay(IDrawEffect* overlay) { overlays.push_back(overlay); }
    // Called when a failed present has put a full-screen device back into windowed mode.
    void setWindowedFallback(std::function<void()> fallback) { windowedFallback = std::move(fallback); }

    Scene* getCurrentScene() const { return currentScene; }
    DirectGraphics* getGraphics() const { return graphics.get(); }
    platform::gfx::Device* getDevice() const { return device.get(); }
    bool isFullScreen() const { return fullScreen; }
    const platform::gfx::PresentParameters& getWindowedParams() const { return windowedParams; }
    const platform::gfx::PresentParameters& getFullScreenParams() const { return fullScreenParams; }

private:
    bool createDevice(const platform::gfx::PresentParameters& parameters);
    void fillParameters(const platform::gfx::DisplayMode& mode, int width, int height);
    void drawScene(Scene* scene);
    platform::gfx::Result recoverFromFailedPresent();
    // Releases what the close dialogs hold on the device before a reset.
    void releaseDialogResources();
    bool recreateScene();

    std::unique_ptr<platform::gfx::Direct3D> direct3d;
    std::unique_ptr<platform::gfx::Device> device;
    platform::gfx::PresentParameters windowedParams;
    platform::gfx::PresentParameters fullScreenParams;
    platform::gfx::Viewport viewport;
    std::unique_ptr<DirectGraphics> graphics;
    Scene* currentScene = nullptr;
    Color clearColor{255, 255, 255, 255};
    std::vector<IDrawEffect*> overlays;
    platform::window::WindowHandle* window = nullptr;
    bool fullScreen = false;
    std::function<void()> windowedFallback;
};

// The name of a device error in the reset failure box; "未知のエラーｗ" for an unnamed code.
const char16_t* deviceErrorName(platform::gfx::Result result);

} // namespace zolt::dxt
