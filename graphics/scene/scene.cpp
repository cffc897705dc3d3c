/*
 * Measures the back buffer for a scene and keeps its switch request: requestScene stores the
 * target id together with REQUEST_BY_ID, and takeTargetId hands that id out once, leaving 0
 * behind.
 */
#include "graphics/scene/scene.h"

#include "foundation/zmessage_box.h"
#include "platform/gfx/device.h"

namespace zolt::dxt {

// On failure width and height keep their former values, which are 0 on a fresh scene.
void Scene::SetSize(platform::gfx::Device* device) {
    platform::gfx::Surface* backBuffer = nullptr;
    if (device == nullptr || platform::gfx::failed(device->getBackBuffer(0, backBuffer)) || backBuffer == nullptr) {
        util::ZMessageBox::error(u"エラー", u"バックバッファの取得失敗(Scene::SetSize)");
        return;
    }
    platform::gfx::SurfaceDesc desc{};
    if (platform::gfx::succeeded(backBuffer->getDesc(desc))) {
        width = static_cast<std::int32_t>(desc.width);
        height = static_cast<std::int32_t>(desc.height);
    }
}

void Scene::requestScene(int id) {
    targetId = id;
    request = REQUEST_BY_ID;
}

int Scene::takeTargetId() {
    const int id = targetId;
    targetId = 0;
    return id;
}

void Scene::reinitialize() {
    release();
    init();
}

// Unlike reinitialize, drops a pending request before release and init run.
void Scene::restart() {
    request = REQUEST_STAY;
    targetId = 0;
    release();
    init();
}

} // namespace zolt::dxt
