/*
 * Remembers the state values set on a device so that they can be read back when needed. The
 * constructor fills the maps with a default for every state the enums name, setters overwrite
 * single entries, and getters look them up without changing anything. Values are stored as given,
 * with no check on their range; only the stage number is validated.
 */
#include "platform/gfx/device_states.h"

namespace platform::gfx {

namespace {

// As the default alpha function this lets every pixel pass, so turning the alpha test on alone
// rejects nothing.
constexpr std::uint32_t D3DCMP_ALWAYS = 8;

} // namespace

DeviceStates::DeviceStates()
    : renderStates_{
          {RenderState::ZENABLE, D3DZB_TRUE},
          {RenderState::ZWRITEENABLE, 1},
          {RenderState::ALPHATESTENABLE, 0},
          {RenderState::SRCBLEND, D3DBLEND_ONE},
          {RenderState::DESTBLEND, D3DBLEND_ZERO},
          {RenderState::ALPHAREF, 0},
          {RenderState::ALPHAFUNC, D3DCMP_ALWAYS},
          {RenderState::ALPHABLENDENABLE, 0},
          {RenderState::LIGHTING, 1},
          {RenderState::AMBIENT, 0},
          {RenderState::BLENDOP, D3DBLENDOP_ADD},
      } {
    // Only stage 0 starts out active: it multiplies texture colour by the current colour and takes
    // alpha from the texture alone. Stages 1 to 7 start disabled in both colour and alpha.
    for (std::uint32_t stage = 0; stage < stageCount; ++stage) {
        stageStates_[stage] = {
            {TextureStageState::COLOROP, stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE},
            {TextureStageState::COLORARG1, D3DTA_TEXTURE},
            {TextureStageState::COLORARG2, D3DTA_CURRENT},
            {TextureStageState::ALPHAOP, stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE},
            {TextureStageState::ALPHAARG1, D3DTA_TEXTURE},
            {TextureStageState::ALPHAARG2, D3DTA_CURRENT},
            {TextureStageState::MAGFILTER, D3DTEXF_POINT},
            {TextureStageState::MINFILTER, D3DTEXF_POINT},
            {TextureStageState::MIPFILTER, D3DTEXF_NONE},
        };
    }
}

Result DeviceStates::setRenderState(RenderState state, std::uint32_t value) {
    renderStates_[state] = value;
    return D3D_OK;
}

Result DeviceStates::setTextureStageState(std::uint32_t stage, TextureStageState state, std::uint32_t value) {
    // Stages index a fixed array, so 8 and above must be refused before the access below.
    if (stage >= stageCount) {
        return D3DERR_INVALIDCALL;
    }
    stageStates_[stage][state] = value;
    return D3D_OK;
}

Result DeviceStates::lightEnable(std::uint32_t index, bool enable) {
    // Lights are kept as a set of enabled indices: enabling one twice or disabling one that is off
    // changes nothing, and any index is accepted.
    if (enable) {
        lights_.insert(index);
    } else {
        lights_.erase(index);
    }
    return D3D_OK;
}

std::uint32_t DeviceStates::renderState(RenderState state) const {
    // A lookup with find keeps this const; operator[] would insert the missing state. A state with
    // no entry reads as 0.
    const auto found = renderStates_.find(state);
    return found == renderStates_.end() ? 0 : found->second;
}

std::uint32_t DeviceStates::textureStageState(std::uint32_t stage, TextureStageState state) const {
    // Unlike the setter, a stage out of range gives no error here, just 0.
    if (stage >= stageCount) {
        return 0;
    }
    const auto found = stageStates_[stage].find(state);
    return found == stageStates_[stage].end() ? 0 : found->second;
}

} // namespace platform::gfx
