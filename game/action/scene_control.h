// vesk::action::SceneControl: what the stage and its map shifters reach of the action scene: the phase
// word, the start of a screen transition, the camera and the skill background.
#pragma once

#include "adventure/effects/shift_effect.h"

#include <cstdint>
#include <memory>

namespace vesk::action::obj {
struct Camera;
}

namespace vesk::action {

// Bits of the action scene's phase word.
inline constexpr std::int32_t PHASE_FADE_IN = 0x01;
inline constexpr std::int32_t PHASE_PLAY = 0x02;
inline constexpr std::int32_t PHASE_FADE_OUT = 0x04;
inline constexpr std::int32_t PHASE_MAP_SHIFT = 0x10;
inline constexpr std::int32_t PHASE_PAUSE = 0x20;
inline constexpr std::int32_t PHASE_EFFECT_IN = 0x40;
inline constexpr std::int32_t PHASE_EFFECT_OUT = 0x80;

class SceneControl {
public:
    virtual ~SceneControl() = default;

    virtual std::int32_t getPhase() const = 0;
    virtual void setPhase(std::int32_t value) = 0;
    // Hands the transition to the scene's effect layer and sets the effect phase bits.
    virtual void startEffect(std::unique_ptr<kova::adv::effect::ShiftEffect> effect) = 0;
    // The transition the layer holds now, or null (a finished reveal is gone from the layer).
    virtual kova::adv::effect::ShiftEffect* currentEffect() const = 0;
    virtual void setCameraStageSize(std::int32_t width, std::int32_t height) = 0;
    // The view of the stage, or null while the scene has none.
    virtual obj::Camera* getCamera() const = 0;
    // The skill background of that index behind the stage (0: its first picture, none).
    virtual void selectSkillBackground(std::int32_t index) = 0;
};

} // namespace vesk::action
