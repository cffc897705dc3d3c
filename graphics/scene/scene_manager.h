// zolt::dxt::SceneManager: holds the registered scenes in order, knows the current one and performs
// every switch between them (release, sound clearing, init, input binding, create).
#pragma once

#include "graphics/scene/scene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zolt::sound {
class SoundManager;
}

namespace zolt::dxt {

class DXFrame;

class SceneManager {
public:
    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    // Deletes every registered scene, in registration order.
    ~SceneManager();

    // Appends the scene; an id already registered keeps its first index.
    void addScene(int id, std::unique_ptr<Scene> scene);

    Scene* first();
    // The next scene in registration order, wrapping to the first after the last.
    Scene* next();
    // The previous scene, stopping at the first.
    Scene* previous();
    // Raises ArrayIndexOutOfBoundsException for -1 when the id is not registered; the current scene
    // and index stay as they were.
    Scene* setSceneById(int id);
    Scene* setScene(int index);

    Scene* getCurrent() const { return current; }
    int getIndex() const { return index; }
    int getSceneCount() const { return static_cast<int>(scenes.size()); }

    // Cleared by a scene whose sounds must survive the coming switch; every switch sets it again.
    bool clearSoundsOnSwitch = true;

    void setFrame(DXFrame* value) { frame = value; }
    DXFrame* getFrame() const { return frame; }
    void setWindowHandle(platform::window::WindowHandle* value) { windowHandle = value; }
    void setDevice(platform::gfx::Device* value) { device = value; }
    platform::gfx::Device* getDevice() const { return device; }
    void setSoundManager(sound::SoundManager* value) { soundManager = value; }
    sound::SoundManager* getSoundManager() const { return soundManager; }
    void setInput(event::InputInterface* value) { input = value; }

private:
    void clearSoundsIfAsked();
    void createCurrent();

    std::int32_t index = 0;
    DXFrame* frame = nullptr;
    platform::window::WindowHandle* windowHandle = nullptr;
    platform::gfx::Device* device = nullptr;
    Scene* current = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::map<std::int32_t, std::int32_t> idToIndex;
    sound::SoundManager* soundManager = nullptr;
    event::InputInterface* input = nullptr;
};

} // namespace zolt::dxt
