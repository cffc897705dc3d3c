/*
 * Turns a blend mode number into Direct3D state calls. applyBlendStates picks one helper per mode,
 * and the helper writes its render states and then its settings for texture stage 0. The device
 * keeps states between calls and each helper writes only those it lists, so anything a mode leaves
 * out carries over from whatever was set before.
 */
#include "graphics/draw/blend_states.h"

#include "graphics/draw/direct_graphics.h"

#include <initializer_list>
#include <utility>

namespace zolt::dxt {

using namespace platform::gfx;

namespace {

using RenderStates = std::initializer_list<std::pair<RenderState, std::uint32_t>>;
using StageStates = std::initializer_list<std::pair<TextureStageState, std::uint32_t>>;

// The lists are applied in the order written, render states first, and the stage states go to
// stage 0 alone.
void setStates(Device& device, RenderStates renderStates, StageStates stageStates) {
    for (const auto& [state, value] : renderStates) {
        device.setRenderState(state, value);
    }
    for (const auto& [state, value] : stageStates) {
        device.setTextureStageState(0, state, value);
    }
}

// The result is source * alpha + target * (1 - alpha): a source of 200 at alpha 0.5 over a target
// of 100 gives 150. The two alpha modes differ only in the magnification filter passed in.
void applyAlphaBlend(Device& device, std::uint32_t magnification) {
    setStates(device,
              {{RenderState::ALPHABLENDENABLE, 1},
               {RenderState::ALPHATESTENABLE, 1},
               {RenderState::ALPHAREF, 0},
               {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
               {RenderState::DESTBLEND, D3DBLEND_INVSRCALPHA},
               {RenderState::BLENDOP, D3DBLENDOP_ADD}},
              {{TextureStageState::MAGFILTER, magnification}});
}

// Additive and reverse subtract take the vertex colour modulated by the texture, and the alpha of
// the first argument.
constexpr StageStates vertexAlphaStages = {{TextureStageState::COLOROP, D3DTOP_MODULATE},
                                           {TextureStageState::ALPHAOP, D3DTOP_SELECTARG1},
                                           {TextureStageState::ALPHAARG1, D3DTA_CURRENT},
                                           {TextureStageState::MAGFILTER, D3DTEXF_LINEAR}};

// The target keeps its full weight, so drawing can only brighten it: 100 at alpha 0.5 over 80
// gives 130, and sums past white saturate.
void applyAdditive(Device& device) {
    setStates(device,
              {{RenderState::ALPHABLENDENABLE, 1},
               {RenderState::ALPHATESTENABLE, 1},
               {RenderState::ALPHAREF, 0},
               {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
               {RenderState::DESTBLEND, D3DBLEND_ONE},
               {RenderState::BLENDOP, D3DBLENDOP_ADD}},
              vertexAlphaStages);
}

// Reverse subtract takes the weighted source away from the weighted target. With a target of 0.8,
// a source of 0.25 and alpha 1, that is 0.8 * 0.75 - 0.25 = 0.35; results below 0 end as black.
void applyReverseSubtract(Device& device) {
    setStates(device,
              {{RenderState::ALPHABLENDENABLE, 1},
               {RenderState::ALPHATESTENABLE, 1},
               {RenderState::ALPHAREF, 0},
               {RenderState::BLENDOP, D3DBLENDOP_REVSUBTRACT},
               {RenderState::SRCBLEND, D3DBLEND_SRCALPHA},
               {RenderState::DESTBLEND, D3DBLEND_INVSRCCOLOR}},
              vertexAlphaStages);
}

void applyOpaque(Device& device) {
    for (const auto& [state, value] : RenderStates{{RenderState::ALPHABLENDENABLE, 0},
                                                   {RenderState::ALPHATESTENABLE, 0},
                                                   {RenderState::ZWRITEENABLE, 1},
                                                   {RenderState::AMBIENT, 0x808080},
                                                   {RenderState::SRCBLEND, D3DBLEND_ONE},
                                                   {RenderState::DESTBLEND, D3DBLEND_ZERO}}) {
        device.setRenderState(state, value);
    }
    // The light is switched on between the render states and the stage states, which is why the
    // loop above stands apart from setStates.
    device.lightEnable(0, true);
    setStates(device, {},
              {{TextureStageState::ALPHAOP, D3DTOP_DISABLE}, {TextureStageState::MAGFILTER, D3DTEXF_LINEAR}});
}

} // namespace

void applyBlendStates(Device& device, int mode) {
    switch (mode) {
    case BLEND_ALPHA_SMOOTH:
        applyAlphaBlend(device, D3DTEXF_LINEAR);
        break;
    case BLEND_ALPHA_SHARP:
        applyAlphaBlend(device, D3DTEXF_POINT);
        break;
    case BLEND_ADD:
        applyAdditive(device);
        break;
    case BLEND_REVERSE_SUBTRACT:
        applyReverseSubtract(device);
        break;
    default:
        applyOpaque(device);
        break;
    }
}

} // namespace zolt::dxt
