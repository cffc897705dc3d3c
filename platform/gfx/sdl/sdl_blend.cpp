/*
 * Translates Direct3D blend, texture stage and filter values into their SDL counterparts. The
 * functions keep no state and touch no renderer. A blend that cannot be expressed comes back as
 * nullopt, which leaves the choice of a substitute to the caller.
 */
#include "platform/gfx/sdl/sdl_blend.h"

#include "platform/gfx/constants.h"

namespace platform::gfx::sdl {

namespace {

std::optional<SDL_BlendFactor> factorFor(std::uint32_t blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case D3DBLEND_ONE:
        return SDL_BLENDFACTOR_ONE;
    case D3DBLEND_SRCCOLOR:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    default:
        return std::nullopt;
    }
}

std::optional<SDL_BlendOperation> operationFor(std::uint32_t operation) {
    switch (operation) {
    case D3DBLENDOP_ADD:
        return SDL_BLENDOPERATION_ADD;
    case D3DBLENDOP_SUBTRACT:
        return SDL_BLENDOPERATION_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return SDL_BLENDOPERATION_REV_SUBTRACT;
    default:
        return std::nullopt;
    }
}

// Stage 0 has no stage before it, so D3DTA_CURRENT means the diffuse colour there, just as
// D3DTA_DIFFUSE does.
bool isVertexArgument(std::uint32_t argument) {
    return argument == D3DTA_CURRENT || argument == D3DTA_DIFFUSE;
}

} // namespace

std::optional<SDL_BlendMode> blendModeFor(bool enabled, std::uint32_t sourceBlend,
                                          std::uint32_t destinationBlend, std::uint32_t blendOperation) {
    if (!enabled) {
        return SDL_BLENDMODE_NONE;
    }
    // Presets are tried first because a renderer may refuse a composed mode. Unlike the composed
    // mode below, SDL's BLEND and NONE also write the target's alpha.
    if (blendOperation == D3DBLENDOP_ADD) {
        if (sourceBlend == D3DBLEND_SRCALPHA && destinationBlend == D3DBLEND_INVSRCALPHA) {
            return SDL_BLENDMODE_BLEND;
        }
        if (sourceBlend == D3DBLEND_SRCALPHA && destinationBlend == D3DBLEND_ONE) {
            return SDL_BLENDMODE_ADD;
        }
        // Source times one plus destination times zero is a plain overwrite, the same as blending
        // switched off.
        if (sourceBlend == D3DBLEND_ONE && destinationBlend == D3DBLEND_ZERO) {
            return SDL_BLENDMODE_NONE;
        }
    }
    const auto source = factorFor(sourceBlend);
    const auto destination = factorFor(destinationBlend);
    const auto operation = operationFor(blendOperation);
    // One part without a counterpart rejects the whole mode, so no half-translated blend is
    // returned.
    if (!source || !destination || !operation) {
        return std::nullopt;
    }
    // The back buffer's alpha is not shown; it is kept as it is.
    return SDL_ComposeCustomBlendMode(*source, *destination, *operation, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

bool isPresetBlendMode(SDL_BlendMode mode) {
    return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD ||
           mode == SDL_BLENDMODE_MOD || mode == SDL_BLENDMODE_MUL;
}

// The arguments count only for the two select operations. Modulate is taken as texture times
// vertex whatever its arguments are, and an operation not listed here falls back to the texture's
// alpha.
AlphaSource alphaSourceFor(std::uint32_t alphaOperation, std::uint32_t argument1, std::uint32_t argument2) {
    switch (alphaOperation) {
    case D3DTOP_SELECTARG1:
        return isVertexArgument(argument1) ? AlphaSource::vertex : AlphaSource::texture;
    case D3DTOP_SELECTARG2:
        return isVertexArgument(argument2) ? AlphaSource::vertex : AlphaSource::texture;
    case D3DTOP_MODULATE:
        return AlphaSource::product;
    default:
        return AlphaSource::texture;
    }
}

// The selected argument has to equal D3DTA_TEXTURE exactly; one with modifier bits added does not
// match, and the vertex colour then stays in play.
bool colourFromTextureOnly(std::uint32_t colourOperation, std::uint32_t argument1, std::uint32_t argument2) {
    return (colourOperation == D3DTOP_SELECTARG1 && argument1 == D3DTA_TEXTURE) ||
           (colourOperation == D3DTOP_SELECTARG2 && argument2 == D3DTA_TEXTURE);
}

// Filters other than linear, anisotropic among them, become nearest.
SDL_ScaleMode scaleModeFor(std::uint32_t magnificationFilter) {
    return magnificationFilter == D3DTEXF_LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

} // namespace platform::gfx::sdl
