/*
 * Switches between the registered scenes, with setScene as the path on which first, next, previous
 * and setSceneById all end. It releases the old scene, clears sounds if asked, then resets,
 * initialises, binds and creates the new one. A failing create throws after the switch, so index
 * and current already name the new scene.
 */
#include "graphics/scene/scene_manager.h"

#include "foundation/exceptions.h"
#include "sound/sound_manager.h"

namespace zolt::dxt {

SceneManager::~SceneManager() {
    for (auto& scene : scenes) {
        scene.reset();
    }
}

void SceneManager::addScene(int id, std::unique_ptr<Scene> scene) {
    scenes.push_back(std::move(scene));
    // A repeated id leaves the map alone: the second scene is still appended and can be reached
    // through next, but not by that id.
    idToIndex.try_emplace(id, static_cast<std::int32_t>(scenes.size() - 1));
}

Scene* SceneManager::first() {
    index = 0;
    return setScene(index);
}

Scene* SceneManager::next() {
    // With three scenes, index 2 gives 3 < 3, which is false, so the index returns to 0.
    index = index + 1 < getSceneCount() ? index + 1 : 0;
    return setScene(index);
}

Scene* SceneManager::previous() {
    index = index > 0 ? index - 1 : 0;
    return setScene(index);
}

Scene* SceneManager::setSceneById(int id) {
    const auto found = idToIndex.find(id);
    if (found == idToIndex.end()) {
        throw excp::ArrayIndexOutOfBoundsException(-1);
    }
    index = found->second;
    return setScene(index);
}

Scene* SceneManager::setScene(int target) {
    if (scenes.empty()) {
        throw excp::EmptyException();
    }
    if (current != nullptr) {
        current->release();
    }
    // Runs before create, so sounds that the new scene loads there are not wiped.
    clearSoundsIfAsked();
    current = scenes[static_cast<std::size_t>(target)].get();
    current->request = Scene::REQUEST_STAY;
    current->targetId = 0;
    // A switch to the scene already current releases it twice, which release has to tolerate.
    current->release();
    current->init();
    if (input != nullptr) {
        current->bindInput(input);
    }
    createCurrent();
    return current;
}

void SceneManager::clearSoundsIfAsked() {
    if (!clearSoundsOnSwitch) {
        clearSoundsOnSwitch = true;
        return;
    }
    if (soundManager != nullptr) {
        soundManager->clearSounds();
    }
}

// A failed create leaves the scene current; the failure always leaves as a plain framework exception.
void SceneManager::createCurrent() {
    try {
        if (!current->create(windowHandle, device)) {
            throw excp::Exception(u"Scene作成中に問題が起こりました。");
        }
    } catch (const excp::Exception& failure) {
        throw excp::Exception(failure.getMessage());
    }
}

} // namespace zolt::dxt
