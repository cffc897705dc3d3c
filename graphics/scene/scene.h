// zolt::dxt::Scene: one screen of the program (logo, menu, adventure, stage) with its own resources
// and per-frame logic, driven by the main routine and switched by the SceneManager.
#pragma once

#include "platform/window/message_box.h"

#include <cstdint>

namespace platform::gfx {
class Device;
}

namespace zolt::dxt {

class DirectGraphics;
class SceneManager;

namespace event {
class InputInterface;
}

class Scene {
public:
    // What the scene asks of the main routine after a frame.
    static constexpr int REQUEST_STAY = 0;
    static constexpr int REQUEST_QUIT = 1;
    static constexpr int REQUEST_NEXT = 2;
    static constexpr int REQUEST_PREVIOUS = 3;
    static constexpr int REQUEST_BY_ID = 4;

    explicit Scene(SceneManager* manager) : manager(manager) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    // Resets the per-visit state; called before every create.
    virtual void init() = 0;
    virtual void bindInput(event::InputInterface* input) = 0;
    // Loads the scene's resources; false means failure.
    virtual bool create(platform::window::WindowHandle* window, platform::gfx::Device* device) = 0;
    virtual void update(event::InputInterface* input) = 0;
    virtual void draw(DirectGraphics* graphics) = 0;
    // Frees what create loaded; harmless on a scene that holds nothing, and twice in a row.
    virtual void release() = 0;

    // Reads the back buffer's size into width and height; scenes call it at the start of create.
    void SetSize(platform::gfx::Device* device);
    void requestScene(int id);
    int takeTargetId();
    void reinitialize();
    void restart();

    int getRequest() const { return request; }
    void setRequest(int code) { request = code; }
    int getTargetId() const { return targetId; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    SceneManager* getManager() const { return manager; }

private:
    friend class SceneManager;

    std::int32_t request = REQUEST_STAY;
    std::int32_t targetId = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    SceneManager* manager;
};

} // namespace zolt::dxt
