// How the device's blend and texture stage states become an SDL draw: the blend mode (a preset
// where one matches, otherwise composed), where alpha and colour come from, and the filter.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform::gfx::sdl {

// The blend of source and destination; nullopt when a factor or operation has no SDL counterpart.
std::optional<SDL_BlendMode> blendModeFor(bool enabled, std::uint32_t sourceBlend,
                                          std::uint32_t destinationBlend, std::uint32_t blendOperation);
// True for the presets that every renderer, the software one included, supports.
bool isPresetBlendMode(SDL_BlendMode mode);

// Where stage 0 takes its output alpha from.
enum class AlphaSource { texture, vertex, product };
AlphaSource alphaSourceFor(std::uint32_t alphaOperation, std::uint32_t argument1, std::uint32_t argument2);
// True when stage 0's colour is the texture's alone (the vertex colour does not modulate it).
bool colourFromTextureOnly(std::uint32_t colourOperation, std::uint32_t argument1, std::uint32_t argument2);

SDL_ScaleMode scaleModeFor(std::uint32_t magnificationFilter);

} // namespace platform::gfx::sdl
