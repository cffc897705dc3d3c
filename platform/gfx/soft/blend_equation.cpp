/*
 * Translates Direct3D blend render states into the equation the compositor evaluates. The two
 * factors and the operation are looked up separately, and one without a counterpart makes the
 * whole result empty, leaving the fallback to the caller.
 */
#include "platform/gfx/soft/blend_equation.h"

#include "platform/gfx/constants.h"

namespace platform::gfx::soft {

namespace {

std::optional<BlendFactor> factorFor(std::uint32_t blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return BlendFactor::zero;
    case D3DBLEND_ONE:
        return BlendFactor::one;
    case D3DBLEND_SRCCOLOR:
        return BlendFactor::sourceColour;
    case D3DBLEND_INVSRCCOLOR:
        return BlendFactor::inverseSourceColour;
    case D3DBLEND_SRCALPHA:
        return BlendFactor::sourceAlpha;
    case D3DBLEND_INVSRCALPHA:
        return BlendFactor::inverseSourceAlpha;
    // Factors that read the destination's alpha, for example, end here.
    default:
        return std::nullopt;
    }
}

std::optional<BlendOperation> operationFor(std::uint32_t operation) {
    switch (operation) {
    case D3DBLENDOP_ADD:
        return BlendOperation::add;
    case D3DBLENDOP_SUBTRACT:
        return BlendOperation::subtract;
    case D3DBLENDOP_REVSUBTRACT:
        return BlendOperation::reverseSubtract;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<BlendEquation> blendEquationFor(bool enabled, std::uint32_t sourceBlend,
                                              std::uint32_t destinationBlend, std::uint32_t blendOperation) {
    if (!enabled) {
        // With blending off the other three arguments are not examined, so unsupported values in
        // them do no harm.
        return replaceBlend;
    }
    const auto source = factorFor(sourceBlend);
    const auto destination = factorFor(destinationBlend);
    const auto operation = operationFor(blendOperation);
    if (!source || !destination || !operation) {
        return std::nullopt;
    }
    // SRCALPHA, ONE and ADD give a value equal to additiveBlend, which the compositor recognises
    // by comparison.
    return BlendEquation{*source, *destination, *operation};
}

} // namespace platform::gfx::soft
