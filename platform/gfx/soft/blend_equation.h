// The device's blend states as an equation the CPU compositor evaluates: a factor for the source and
// one for the destination colour, joined by an operation.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::gfx::soft {

enum class BlendFactor { zero, one, sourceColour, inverseSourceColour, sourceAlpha, inverseSourceAlpha };
enum class BlendOperation { add, subtract, reverseSubtract };

struct BlendEquation {
    BlendFactor source = BlendFactor::one;
    BlendFactor destination = BlendFactor::zero;
    BlendOperation operation = BlendOperation::add;

    bool operator==(const BlendEquation&) const = default;
};

inline constexpr BlendEquation replaceBlend{};
inline constexpr BlendEquation alphaBlend{BlendFactor::sourceAlpha, BlendFactor::inverseSourceAlpha,
                                          BlendOperation::add};
inline constexpr BlendEquation additiveBlend{BlendFactor::sourceAlpha, BlendFactor::one, BlendOperation::add};

// The equation of the render states; nullopt when a factor or operation is one the device has no
// arithmetic for.
std::optional<BlendEquation> blendEquationFor(bool enabled, std::uint32_t sourceBlend,
                                              std::uint32_t destinationBlend, std::uint32_t blendOperation);

} // namespace platform::gfx::soft
