// The render states, texture stage states and lights a device holds, starting from the device's
// defaults; both backends keep theirs here.
#pragma once

#include "platform/gfx/constants.h"
#include "platform/gfx/results.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>

namespace platform::gfx {

class DeviceStates {
public:
    static constexpr std::uint32_t stageCount = 8;

    DeviceStates();

    Result setRenderState(RenderState state, std::uint32_t value);
    Result setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value);
    Result lightEnable(std::uint32_t index, bool enable);

    std::uint32_t renderState(RenderState state) const;
    std::uint32_t textureStageState(std::uint32_t stage, TextureStageState state) const;
    bool lightEnabled(std::uint32_t index) const { return lights_.contains(index); }

private:
    std::map<RenderState, std::uint32_t> renderStates_;
    std::array<std::map<TextureStageState, std::uint32_t>, stageCount> stageStates_;
    std::set<std::uint32_t> lights_;
};

} // namespace platform::gfx
