/*
 * Draws triangles into an ARGB pixel buffer one row at a time. For each triangle,
 * TriangleRasteriser sorts the corners by height, fits a plane to each attribute and chooses a row
 * routine in setUp; drawRow then finds the pixels each row covers and hands them to that routine.
 * A row goes to fillRow when one source colour serves the whole triangle, to copyRow when texels
 * are taken one for one, and to drawSpan otherwise. These routines are templates over sampling,
 * mixing and modulation, so those choices are settled before the pixel loop starts. setUp has to
 * run before drawRow, which reads the planes and function pointers it leaves in the members.
 */
#include "platform/gfx/soft/compositor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace platform::gfx::soft {

namespace {

// The per-pixel helpers are marked to be inlined into the span loops, which they make up.

constexpr std::int64_t ONE = 1 << 16;
// Picks two channels that each have eight clear bits above them, so one 32-bit multiplication
// scales both. With weights adding up to 256 a lane reaches at most 255 × 256 + 128 = 65408, which
// does not carry into its neighbour.
constexpr std::uint32_t LANES = 0x00FF00FFu;

// a × b / 255, rounded, for channels 0..255.
[[gnu::always_inline]] inline int mul255(int a, int b) {
    // Replaces the division by two shifts. For 255 × 255, t is 65153, t >> 8 is 254, and 65407 >>
    // 8 gives 255, so full times full stays full.
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

[[gnu::always_inline]] inline int channelOf(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Each channel must already be within 0..255; a larger or negative one would spill into the bits
// of its neighbours.
[[gnu::always_inline]] inline std::uint32_t pack(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// (1 − w) a + w b on all four channels at once, w in 0..256.
[[gnu::always_inline]] inline std::uint32_t lerpPacked(std::uint32_t a, std::uint32_t b,
                                                       std::uint32_t weight) {
    // The two weights add up to 256, so weight 0 returns a unchanged and weight 256 returns b
    // unchanged.
    const std::uint32_t rest = 256 - weight;
    const std::uint32_t redBlue = (((a & LANES) * rest + (b & LANES) * weight + 0x00800080u) >> 8) & LANES;
    // Green and alpha are moved down before multiplying, since alpha in the top byte would have no
    // room to grow.
    const std::uint32_t greenAlpha =
        ((((a >> 8) & LANES) * rest + ((b >> 8) & LANES) * weight + 0x00800080u) >> 8) & LANES;
    return redBlue | greenAlpha << 8;
}

// An attribute's plane over the triangle: value = a x + b y + c.
struct Plane {
    // The change for one pixel to the right; b is the change for one row down, and c the value at
    // the target's origin.
    double a = 0;
    double b = 0;
    double c = 0;
    double at(double x, double y) const { return a * x + b * y + c; }
};

using Corners = std::array<const CompositorVertex*, 3>;

// Solves for the two gradients by Cramer's rule. The determinant is twice the signed area, so draw
// has to reject flat triangles first. Corners (0,0), (4,0), (0,2) with values 0, 8, 2 give
// determinant 8, a = 16 / 8 = 2, b = 8 / 8 = 1 and c = 0.
Plane planeThrough(const Corners& p, const std::array<double, 3>& value) {
    const double x1 = p[1]->x - p[0]->x;
    const double y1 = p[1]->y - p[0]->y;
    const double x2 = p[2]->x - p[0]->x;
    const double y2 = p[2]->y - p[0]->y;
    const double determinant = x1 * y2 - x2 * y1;
    const double d1 = value[1] - value[0];
    const double d2 = value[2] - value[0];
    const double a = (d1 * y2 - d2 * y1) / determinant;
    const double b = (x1 * d2 - x2 * d1) / determinant;
    return {a, b, value[0] - a * p[0]->x - b * p[0]->y};
}

// Where the edge from top to bottom crosses the row centre y. Both triangles of a shared edge see
// its ends in the same order, so they compute the same crossing and split the edge's pixels exactly.
double edgeX(const CompositorVertex& top, const CompositorVertex& bottom, double y) {
    // Divides by the edge's height, so the caller must not pass a horizontal edge.
    return top.x +
           (y - top.y) * (static_cast<double>(bottom.x) - top.x) / (static_cast<double>(bottom.y) - top.y);
}

// Rounds to the nearest 1/65536, halves away from zero: 0.5 becomes 32768. The clamp keeps the
// scaled value near 6.6e13 at most, well inside 64 bits, however steep the plane is.
std::int64_t fixed(double value) {
    const double scaled = std::clamp(value, -1e9, 1e9) * ONE;
    return static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// The attributes at a span's first pixel centre and their steps along it, in 16.16 fixed point.
struct SpanState {
    std::int64_t u = 0;
    std::int64_t v = 0;
    std::int64_t du = 0;
    std::int64_t dv = 0;
    // Ordered red, green, blue, alpha, as setUp fills the planes and colourAt reads them.
    std::array<std::int64_t, 4> colour{};
    std::array<std::int64_t, 4> step{};
};

// none stands for a draw without a texture, where the interpolated vertex colour is itself the
// source.
enum class Sampling { none, nearest, linear };
// over and add are shorter routes for alphaBlend and additiveBlend; general evaluates any equation
// factor by factor.
enum class Mixing { replace, over, add, general };

class Texels {
public:
    // Borrows the texture's pixels, which must outlive this object. Without a texture the size is
    // 1 × 1, which keeps the clamp bounds in order, and the null data is not read because
    // Sampling::none takes no texel.
    explicit Texels(const PixelBuffer* texture)
        : data_(texture ? texture->pixels().data() : nullptr),
          width_(texture ? static_cast<std::int64_t>(texture->width()) : 1),
          height_(texture ? static_cast<std::int64_t>(texture->height()) : 1) {}

    [[gnu::always_inline]] inline std::uint32_t nearest(std::int64_t u, std::int64_t v) const {
        // The shift rounds down even for negative coordinates: −0.25 falls in texel −1, which the
        // clamp turns into texel 0.
        return at(std::clamp<std::int64_t>(u >> 16, 0, width_ - 1),
                  std::clamp<std::int64_t>(v >> 16, 0, height_ - 1));
    }
    [[gnu::always_inline]] inline std::uint32_t linear(std::int64_t u, std::int64_t v) const {
        // Texel centres lie at whole numbers plus a half, so the shift makes the whole part name
        // the left neighbour and the fraction its distance. For u = 2.75, su is 2.25: x0 is 2 and
        // fx is 64, which mixes three quarters of texel 2 with one quarter of texel 3.
        const std::int64_t su = u - ONE / 2;
        const std::int64_t sv = v - ONE / 2;
        const std::int64_t x0 = su >> 16;
        const std::int64_t y0 = sv >> 16;
        const auto fx = static_cast<std::uint32_t>((su >> 8) & 0xFF);
        const auto fy = static_cast<std::uint32_t>((sv >> 8) & 0xFF);
        // Each neighbour is clamped by itself, so beyond an edge both become the edge texel and
        // its colour carries on. At u = 0.25 the pair −1 and 0 becomes 0 and 0.
        const std::int64_t left = std::clamp<std::int64_t>(x0, 0, width_ - 1);
        const std::int64_t right = std::clamp<std::int64_t>(x0 + 1, 0, width_ - 1);
        const std::int64_t top = std::clamp<std::int64_t>(y0, 0, height_ - 1);
        const std::int64_t bottom = std::clamp<std::int64_t>(y0 + 1, 0, height_ - 1);
        const std::uint32_t upper = lerpPacked(at(left, top), at(right, top), fx);
        const std::uint32_t lower = lerpPacked(at(left, bottom), at(right, bottom), fx);
        return lerpPacked(upper, lower, fy);
    }
    // The texels a row of count pixels reads from u, v stepping du, when it stays inside the texture.
    const std::uint32_t* row(std::int64_t u, std::int64_t v, std::int64_t du, int count) const {
        // Checking the two ends is enough, because a constant step keeps the texels between them.
        // v is not stepped, so the caller must have made sure that it stays the same along the
        // row.
        const std::int64_t x = u >> 16;
        const std::int64_t last = (u + du * (count - 1)) >> 16;
        const std::int64_t y = v >> 16;
        // A null result sends the caller to drawSpan, which clamps each sample instead.
        if (std::min(x, last) < 0 || std::max(x, last) >= width_ || y < 0 || y >= height_) {
            return nullptr;
        }
        return data_ + static_cast<std::size_t>(y * width_ + x);
    }

private:
    [[gnu::always_inline]] inline std::uint32_t at(std::int64_t x, std::int64_t y) const {
        return data_[static_cast<std::size_t>(y * width_ + x)];
    }

    const std::uint32_t* data_;
    std::int64_t width_;
    std::int64_t height_;
};

// Gives the factor on the 0..255 scale mul255 expects, where 255 stands for one.
int factorValue(BlendFactor factor, int sourceChannel, int sourceAlpha) {
    switch (factor) {
    case BlendFactor::zero:
        return 0;
    case BlendFactor::one:
        return 255;
    case BlendFactor::sourceColour:
        return sourceChannel;
    case BlendFactor::inverseSourceColour:
        return 255 - sourceChannel;
    case BlendFactor::sourceAlpha:
        return sourceAlpha;
    case BlendFactor::inverseSourceAlpha:
        return 255 - sourceAlpha;
    }
    return 0;
}

// Saturates so that the result fits a channel for pack: 200 + 100 gives 255, and 60 − 100 gives 0.
int combine(BlendOperation operation, int source, int destination) {
    switch (operation) {
    case BlendOperation::add:
        return std::min(255, source + destination);
    case BlendOperation::subtract:
        return std::max(0, source - destination);
    case BlendOperation::reverseSubtract:
        return std::max(0, destination - source);
    }
    return destination;
}

// The destination alpha is kept by every mode but replace: the back buffer's alpha is not shown.
std::uint32_t blendGeneral(const BlendEquation& blend, std::uint32_t source, std::uint32_t destination) {
    const int alpha = channelOf(source, 24);
    std::array<int, 3> out{};
    for (int index = 0; index < 3; ++index) {
        // Index 0, 1, 2 maps to shifts 16, 8, 0, the red, green, blue order in which pack is
        // called below.
        const int shift = 16 - index * 8;
        const int s = channelOf(source, shift);
        const int d = channelOf(destination, shift);
        // Both factors are worked out from the source pixel; the destination's own value enters
        // only as the channel being scaled.
        out[index] = combine(blend.operation, mul255(s, factorValue(blend.source, s, alpha)),
                             mul255(d, factorValue(blend.destination, s, alpha)));
    }
    return pack(channelOf(destination, 24), out[0], out[1], out[2]);
}

// Gives what blendGeneral would for additiveBlend, without the factor switches. A source channel
// of 200 at alpha 128 contributes 100; over a destination of 180 the sum 280 is held at 255.
std::uint32_t blendAdd(std::uint32_t source, std::uint32_t destination) {
    const int alpha = channelOf(source, 24);
    auto sum = [&](int shift) {
        return std::min(255, channelOf(destination, shift) + mul255(channelOf(source, shift), alpha));
    };
    return pack(channelOf(destination, 24), sum(16), sum(8), sum(0));
}

[[gnu::always_inline]] inline std::uint32_t blendOver(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t alpha = source >> 24;
    // Opaque and fully transparent pixels need no arithmetic; the lerp would give the same results
    // with weights 256 and 0.
    if (alpha == 255) {
        return source;
    }
    if (alpha == 0) {
        return destination;
    }
    // Stretches alpha from 0..255 to a weight in 0..256 by adding one from 128 upwards: 127 stays
    // 127, 128 becomes 129 and 255 would become 256.
    return lerpPacked(destination, source, alpha + (alpha >> 7));
}

// The vertex colour modulating a texel, with the alpha taken from where the style says.
template <bool Modulate>
[[gnu::always_inline]] inline std::uint32_t shade(std::uint32_t texel, std::uint32_t colour,
                                                  const DrawStyle& style) {
    const int texelAlpha = channelOf(texel, 24);
    const int vertexAlpha = channelOf(colour, 24);
    // The product serves AlphaFrom::product; the two branches below replace it when the style
    // names a single origin.
    int alpha = mul255(texelAlpha, vertexAlpha);
    if (style.alpha == AlphaFrom::texture) {
        alpha = texelAlpha;
    } else if (style.alpha == AlphaFrom::vertex) {
        alpha = vertexAlpha;
    }
    // Leaving the colour alone is also exact for white vertices, since mul255 by 255 returns the
    // channel unchanged.
    if constexpr (!Modulate) {
        return (texel & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha) << 24;
    } else {
        return pack(alpha, mul255(channelOf(texel, 16), channelOf(colour, 16)),
                    mul255(channelOf(texel, 8), channelOf(colour, 8)),
                    mul255(channelOf(texel, 0), channelOf(colour, 0)));
    }
}

// The rounded steps add up along a span and can carry a channel slightly past 0 or 255, so it is
// clamped before packing; otherwise it would disturb the neighbouring channels.
[[gnu::always_inline]] inline std::uint32_t colourAt(const SpanState& span) {
    auto channel = [&](int index) {
        return static_cast<int>(std::clamp<std::int64_t>(span.colour[index] >> 16, 0, 255));
    };
    return pack(channel(3), channel(0), channel(1), channel(2));
}

// A row of texels drawn as they are (the texture at its own size, its colour untouched, its alpha
// faded by a constant), forwards or mirrored: the bulk of a frame's sprites.
template <Mixing M, bool Faded>
void copyRow(std::uint32_t* out, int count, const std::uint32_t* texel, std::ptrdiff_t step, int fade) {
    // step is 1 for a forward row and −1 for a mirrored one, while out always advances. Texels are
    // read without clamping, so the caller must have checked the whole run with Texels::row.
    for (int index = 0; index < count; ++index, texel += step) {
        std::uint32_t source = *texel;
        if constexpr (Faded) {
            source = (source & 0x00FFFFFFu) | static_cast<std::uint32_t>(mul255(channelOf(source, 24), fade))
                                                  << 24;
        }
        if constexpr (M == Mixing::replace) {
            out[index] = source;
        } else {
            out[index] = blendOver(source, out[index]);
        }
    }
}

using RowCopier = void (*)(std::uint32_t*, int, const std::uint32_t*, std::ptrdiff_t, int);

// One source pixel blended into the destination by the mixing chosen for the style's equation.
template <Mixing M>
[[gnu::always_inline]] inline std::uint32_t mix(const BlendEquation& blend, std::uint32_t source,
                                                std::uint32_t destination) {
    // Resolved at compile time, so each row loop contains a single blend; the equation is read
    // only by the general one.
    if constexpr (M == Mixing::replace) {
        return source;
    } else if constexpr (M == Mixing::over) {
        return blendOver(source, destination);
    } else if constexpr (M == Mixing::add) {
        return blendAdd(source, destination);
    } else {
        return blendGeneral(blend, source, destination);
    }
}

// Four pixels as bytes, and their sixteen channels widened to 16 bits, where a channel's blend
// (255 × 256 + 128 at most) fits. Byte k of a pixel is the channel at bit 8k.
static_assert(std::endian::native == std::endian::little);
using PixelBytes = std::uint8_t __attribute__((vector_size(16)));
using ChannelWords = std::uint16_t __attribute__((vector_size(32)));

// A row of pixels that all take one source colour blended over them: blendOver's lerp, channel by
// channel, (d × (256 − w) + s × w + 128) / 256, with the source's part worked out once and four
// pixels a step.
void fillRowOver(std::uint32_t* out, int count, std::uint32_t source) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255) {
        std::fill_n(out, count, source);
        return;
    }
    if (alpha == 0) {
        return;
    }
    // The same stretch of alpha as in blendOver, so the vector loop and the leftover pixels agree.
    const std::uint16_t weight = static_cast<std::uint16_t>(alpha + (alpha >> 7));
    const std::uint16_t rest = static_cast<std::uint16_t>(256 - weight);
    ChannelWords terms{};
    for (int channel = 0; channel < 16; ++channel) {
        // Channel modulo 4 follows the byte order blue, green, red, alpha. The rounding 128 is
        // added here once; with the destination's part the sum is at most 65408 and still fits 16
        // bits.
        terms[channel] = static_cast<std::uint16_t>(channelOf(source, (channel % 4) * 8) * weight + 128);
    }
    int index = 0;
    for (; index + 4 <= count; index += 4) {
        PixelBytes pixels;
        // Copied through memcpy because a row can start at any pixel, without the alignment a
        // vector load would assume.
        std::memcpy(&pixels, out + index, sizeof pixels);
        const ChannelWords blended = (__builtin_convertvector(pixels, ChannelWords) * rest + terms) >> 8;
        pixels = __builtin_convertvector(blended, PixelBytes);
        std::memcpy(out + index, &pixels, sizeof pixels);
    }
    // The last zero to three pixels go one at a time: a count of 10 takes two vector steps and two
    // single ones.
    for (; index < count; ++index) {
        out[index] = blendOver(source, out[index]);
    }
}

// A row of pixels that all take one source colour: the span with nothing to sample or shade.
template <Mixing M>
void fillRow(std::uint32_t* out, int count, std::uint32_t source, const BlendEquation& blend) {
    if constexpr (M == Mixing::over) {
        fillRowOver(out, count, source);
    } else {
        for (int index = 0; index < count; ++index) {
            out[index] = mix<M>(blend, source, out[index]);
        }
    }
}

using RowFiller = void (*)(std::uint32_t*, int, std::uint32_t, const BlendEquation&);

// Turns the run-time mixing into a template instance, once per triangle. general is returned after
// the switch, so the function returns on every path.
RowFiller rowFillerFor(Mixing mixing) {
    switch (mixing) {
    case Mixing::replace:
        return &fillRow<Mixing::replace>;
    case Mixing::over:
        return &fillRow<Mixing::over>;
    case Mixing::add:
        return &fillRow<Mixing::add>;
    case Mixing::general:
        break;
    }
    return &fillRow<Mixing::general>;
}

// Modulate: the vertex colour changes the texel's colour (it is not white, or the style says so).
template <Sampling S, Mixing M, bool Modulate>
void drawSpan(std::uint32_t* out, int count, SpanState span, const Texels& texels, const DrawStyle& style) {
    // With no step in any channel the colour is unpacked once before the loop. The span is taken
    // by value because the loop advances it.
    const bool constantColour = span.step == std::array<std::int64_t, 4>{};
    std::uint32_t colour = colourAt(span);
    for (int index = 0; index < count; ++index) {
        if (!constantColour) {
            colour = colourAt(span);
        }
        // Without a texture this is the final source, and style.alpha plays no part.
        std::uint32_t source = colour;
        if constexpr (S == Sampling::nearest) {
            source = shade<Modulate>(texels.nearest(span.u, span.v), colour, style);
        } else if constexpr (S == Sampling::linear) {
            source = shade<Modulate>(texels.linear(span.u, span.v), colour, style);
        }
        out[index] = mix<M>(style.blend, source, out[index]);
        span.u += span.du;
        span.v += span.dv;
        for (int channel = 0; channel < 4; ++channel) {
            span.colour[channel] += span.step[channel];
        }
    }
}

using SpanDrawer = void (*)(std::uint32_t*, int, SpanState, const Texels&, const DrawStyle&);

// The three overloads fix one template argument each, from the sampling inwards to the modulation,
// so that a single pointer stands for the whole combination.
template <Sampling S, Mixing M> SpanDrawer spanDrawerFor(bool modulate) {
    return modulate ? &drawSpan<S, M, true> : &drawSpan<S, M, false>;
}

template <Sampling S> SpanDrawer spanDrawerFor(Mixing mixing, bool modulate) {
    switch (mixing) {
    case Mixing::replace:
        return spanDrawerFor<S, Mixing::replace>(modulate);
    case Mixing::over:
        return spanDrawerFor<S, Mixing::over>(modulate);
    case Mixing::add:
        return spanDrawerFor<S, Mixing::add>(modulate);
    case Mixing::general:
        break;
    }
    return spanDrawerFor<S, Mixing::general>(modulate);
}

SpanDrawer spanDrawerFor(Sampling sampling, Mixing mixing, bool modulate) {
    switch (sampling) {
    case Sampling::none:
        return spanDrawerFor<Sampling::none>(mixing, modulate);
    case Sampling::nearest:
        return spanDrawerFor<Sampling::nearest>(mixing, modulate);
    case Sampling::linear:
        break;
    }
    return spanDrawerFor<Sampling::linear>(mixing, modulate);
}

// Needs all three members to match. The alphaBlend factors joined by subtract, for example, go to
// general.
Mixing mixingFor(const BlendEquation& blend) {
    if (blend == replaceBlend) {
        return Mixing::replace;
    }
    if (blend == alphaBlend) {
        return Mixing::over;
    }
    return blend == additiveBlend ? Mixing::add : Mixing::general;
}

// Allows for float error of up to 1/512 of a texel: 3.001 counts as whole, 3.01 does not.
bool nearWhole(double value) {
    return std::fabs(value - std::round(value)) < 1.0 / 512;
}

// True when every pixel centre lands on a texel centre (the texture drawn at its own size, mirrored
// or turned by quarter turns): bilinear filtering then gives the texel itself.
bool onTexelCentres(const Plane& u, const Plane& v) {
    // Accepts gradients close to −1, 0 or 1. A gradient of 2 is whole too, but skips texels and is
    // refused.
    auto unitOrZero = [](double gradient) {
        return nearWhole(gradient) && std::fabs(gradient) <= 1.0 + 1e-6;
    };
    // With whole gradients one pixel centre decides for all, as each move by a pixel is a move by
    // whole texels. A texture placed at x = 10 gives u = −9.5 at the first centre and passes;
    // placed at 10.5 it gives −10 and is left to filtering.
    return unitOrZero(u.a) && unitOrZero(u.b) && unitOrZero(v.a) && unitOrZero(v.b) &&
           nearWhole(u.at(0.5, 0.5) - 0.5) && nearWhole(v.at(0.5, 0.5) - 0.5);
}

// Takes out the rounding error of a plane that lands on texel centres, so that its rows step by
// whole texels exactly.
void snapToTexelCentres(Plane& plane) {
    // The gradients are rounded first because the centre is then computed from them. The snapped
    // gradient becomes exactly ONE or −ONE in fixed point, which drawRow tests for before copying
    // a row.
    plane.a = std::round(plane.a);
    plane.b = std::round(plane.b);
    const double centre = std::round(plane.at(0.5, 0.5) - 0.5) + 0.5;
    plane.c = centre - plane.a * 0.5 - plane.b * 0.5;
}

bool finite(const CompositorVertex& vertex) {
    return std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.u) &&
           std::isfinite(vertex.v);
}

// Keeps references to the target and the style, which must outlive it. One object serves a series
// of triangles, and each call to draw replaces the planes and row routines of the last.
class TriangleRasteriser {
public:
    TriangleRasteriser(PixelBuffer& target, const Rect& area, const DrawStyle& style)
        : target_(target), area_(clipped(target, area)), offsetX_(area.left), offsetY_(area.top),
          style_(style), texels_(style.texture) {}

    // Takes the corners by value, since it moves them from the area's coordinates to the target's.
    void draw(CompositorVertex a, CompositorVertex b, CompositorVertex c) {
        for (CompositorVertex* vertex : {&a, &b, &c}) {
            vertex->x += static_cast<float>(offsetX_);
            vertex->y += static_cast<float>(offsetY_);
        }
        Corners p{&a, &b, &c};
        // Top to bottom, then left to right: p[0] to p[2] becomes the long edge, and two triangles
        // sharing an edge hand its ends to edgeX in the same order.
        std::ranges::sort(p, [](const CompositorVertex* l, const CompositorVertex* r) {
            return l->y < r->y || (l->y == r->y && l->x < r->x);
        });
        // Twice the signed area. Its sign is ignored, so both windings are drawn.
        const double area =
            (static_cast<double>(p[1]->x) - p[0]->x) * (static_cast<double>(p[2]->y) - p[0]->y) -
            (static_cast<double>(p[2]->x) - p[0]->x) * (static_cast<double>(p[1]->y) - p[0]->y);
        // Corners on one line would make planeThrough divide by zero, and NaN or infinite
        // coordinates have no usable plane.
        if (area == 0 || !finite(a) || !finite(b) || !finite(c)) {
            return;
        }
        setUp(p);
        // A row belongs to the triangle when its centre is at or below the top and above the
        // bottom. From y = 2.5 to 4.5 that is rows 2 and 3; row 4, centred on 4.5, is left to a
        // triangle starting there.
        const int firstRow = static_cast<int>(std::max<double>(area_.top, std::ceil(p[0]->y - 0.5)));
        const int endRow = static_cast<int>(std::min<double>(area_.bottom, std::ceil(p[2]->y - 0.5)));
        for (int row = firstRow; row < endRow; ++row) {
            drawRow(p, row);
        }
    }

private:
    // Only the limits are clipped; the offsets keep the area's own corner. With a left of −20, a
    // vertex at x = 30 lands on pixel 10 and the picture stays in place.
    static Rect clipped(const PixelBuffer& target, const Rect& area) {
        return {std::max(0, area.left), std::max(0, area.top),
                std::min(static_cast<std::int32_t>(target.width()), area.right),
                std::min(static_cast<std::int32_t>(target.height()), area.bottom)};
    }

    void setUp(const Corners& p) {
        auto values = [&](auto of) { return std::array<double, 3>{of(*p[0]), of(*p[1]), of(*p[2])}; };
        u_ = planeThrough(p, values([](const CompositorVertex& vertex) { return double{vertex.u}; }));
        v_ = planeThrough(p, values([](const CompositorVertex& vertex) { return double{vertex.v}; }));
        bool white = true;
        for (int channel = 0; channel < 4; ++channel) {
            // Channels 0 to 3 take shifts 16, 8, 0 and 24: red, green, blue, alpha.
            const int shift = channel == 3 ? 24 : 16 - channel * 8;
            const auto channelValues = values(
                [shift](const CompositorVertex& vertex) { return double(channelOf(vertex.argb, shift)); });
            colour_[channel] = planeThrough(p, channelValues);
            // Alpha is left out of the white test, because shade handles it apart from the colour.
            if (channel < 3) {
                white =
                    white && std::ranges::all_of(channelValues, [](double value) { return value == 255; });
            }
        }
        Sampling sampling = Sampling::none;
        if (style_.texture) {
            // Tested before snapping, which would force any plane onto texel centres. An exact
            // mapping can use nearest even when the style asks for filtering.
            const bool exact = onTexelCentres(u_, v_);
            if (exact) {
                snapToTexelCentres(u_);
                snapToTexelCentres(v_);
            }
            sampling = style_.linear && !exact ? Sampling::linear : Sampling::nearest;
        }
        const Mixing mixing = mixingFor(style_.blend);
        const bool modulate = !(white || style_.textureColourOnly);
        drawSpan_ = spanDrawerFor(sampling, mixing, modulate);
        // Cleared for each triangle, or a choice made for the previous one would still win in
        // drawRow.
        fillRow_ = nullptr;
        copyRow_ = nullptr;
        if (const auto source = constantSource(p, modulate)) {
            fillRow_ = rowFillerFor(mixing);
            source_ = *source;
            return;
        }
        fade_ = constantFade(p);
        // A copied row needs an unmodulated colour and one constant alpha factor. Only over and
        // replace have a copier; other mixings stay with drawSpan.
        if (sampling == Sampling::nearest && (white || style_.textureColourOnly) && fade_ >= 0) {
            const bool faded = fade_ < 255;
            if (mixing == Mixing::over) {
                copyRow_ = faded ? &copyRow<Mixing::over, true> : &copyRow<Mixing::over, false>;
            } else if (mixing == Mixing::replace) {
                copyRow_ = faded ? &copyRow<Mixing::replace, true> : &copyRow<Mixing::replace, false>;
            }
        }
    }

    // The one colour every pixel of the triangle takes before blending, when there is one: a single
    // vertex colour, alone or shading a texture of one texel (which every sample gives as it is).
    std::optional<std::uint32_t> constantSource(const Corners& p, bool modulate) const {
        const std::uint32_t colour = p[0]->argb;
        if (p[1]->argb != colour || p[2]->argb != colour) {
            return std::nullopt;
        }
        if (!style_.texture) {
            return colour;
        }
        // Clamping makes every sample of a 1 × 1 texture its one texel, and lerping equal values
        // returns them, so linear sampling needs no separate case.
        if (style_.texture->width() != 1 || style_.texture->height() != 1) {
            return std::nullopt;
        }
        const std::uint32_t texel = style_.texture->pixels().front();
        return modulate ? shade<true>(texel, colour, style_) : shade<false>(texel, colour, style_);
    }

    // The constant the texel's alpha is multiplied by (255: kept as it is), or −1 when the drawn
    // alpha is not the texel's alpha times one constant.
    int constantFade(const Corners& p) const {
        if (style_.alpha == AlphaFrom::texture) {
            return 255;
        }
        const std::uint32_t alpha = p[0]->argb >> 24;
        const bool constant = std::ranges::all_of(
            p, [alpha](const CompositorVertex* vertex) { return vertex->argb >> 24 == alpha; });
        // Alpha taken from the vertex replaces the texel's rather than scaling it, so it gives −1
        // even when constant. For a product, corners that all have alpha 128 give a fade of 128.
        return style_.alpha == AlphaFrom::product && constant ? static_cast<int>(alpha) : -1;
    }

    void drawRow(const Corners& p, int row) {
        const double y = row + 0.5;
        const double longEdge = edgeX(*p[0], *p[2], y);
        // The middle corner decides which short edge the row crosses. Rows start at or below p[0]
        // and end above p[2], so the chosen edge has a height and edgeX does not divide by zero.
        const double shortEdge = y < p[1]->y ? edgeX(*p[0], *p[1], y) : edgeX(*p[1], *p[2], y);
        const double left = std::min(longEdge, shortEdge);
        const double right = std::max(longEdge, shortEdge);
        // The same centre rule as for rows: edges at 3.2 and 6.5 give pixels 3, 4 and 5. Pixel 6,
        // centred on 6.5, falls to the neighbour on the right, so shared edges are neither left
        // open nor blended twice.
        const int first = static_cast<int>(std::max<double>(area_.left, std::ceil(left - 0.5)));
        const int end = static_cast<int>(std::min<double>(area_.right, std::ceil(right - 0.5)));
        if (first >= end) {
            return;
        }
        std::uint32_t* out =
            target_.pixels().data() + static_cast<std::size_t>(row) * target_.width() + first;
        if (fillRow_) {
            fillRow_(out, end - first, source_, style_.blend);
            return;
        }
        // The planes are evaluated afresh at each row's first centre, so the rounding of the steps
        // cannot build up from row to row.
        const double x = first + 0.5;
        SpanState span;
        span.u = fixed(u_.at(x, y));
        span.v = fixed(v_.at(x, y));
        span.du = fixed(u_.a);
        span.dv = fixed(v_.a);
        for (int channel = 0; channel < 4; ++channel) {
            span.colour[channel] = fixed(colour_[channel].at(x, y));
            span.step[channel] = fixed(colour_[channel].a);
        }
        // Copying needs exactly one texel per pixel along a single texture row. A quarter turn
        // steps v instead and goes to drawSpan, as does a run that would leave the texture.
        if (copyRow_ && span.dv == 0 && (span.du == ONE || span.du == -ONE)) {
            if (const std::uint32_t* texel = texels_.row(span.u, span.v, span.du, end - first)) {
                copyRow_(out, end - first, texel, span.du > 0 ? 1 : -1, fade_);
                return;
            }
        }
        drawSpan_(out, end - first, span, texels_, style_);
    }

    PixelBuffer& target_;
    Rect area_;
    std::int32_t offsetX_;
    std::int32_t offsetY_;
    const DrawStyle& style_;
    Texels texels_;
    Plane u_;
    Plane v_;
    std::array<Plane, 4> colour_;
    // Tried last: drawRow prefers fillRow_, then copyRow_ where the row allows it.
    SpanDrawer drawSpan_ = nullptr;
    RowCopier copyRow_ = nullptr;
    RowFiller fillRow_ = nullptr;
    // Meaningful only while fillRow_ is set, as fade_ is only for copyRow_.
    std::uint32_t source_ = 0;
    int fade_ = 255;
};

} // namespace

void drawTriangles(PixelBuffer& target, const Rect& area, std::span<const CompositorVertex> vertices,
                   const DrawStyle& style) {
    TriangleRasteriser rasteriser(target, area, style);
    // One or two vertices left over are ignored: seven vertices make two triangles.
    for (std::size_t first = 0; first + 3 <= vertices.size(); first += 3) {
        rasteriser.draw(vertices[first], vertices[first + 1], vertices[first + 2]);
    }
}

// Writes the colour as it is, alpha included, without blending.
void fill(PixelBuffer& target, const Rect& area, std::uint32_t argb) {
    const int left = std::max(0, area.left);
    const int right = std::min(static_cast<int>(target.width()), area.right);
    for (int row = std::max(0, area.top); row < std::min(static_cast<int>(target.height()), area.bottom);
         ++row) {
        std::uint32_t* line = target.pixels().data() + static_cast<std::size_t>(row) * target.width();
        // When the area lies left of the target, right falls below left; taking the larger of the
        // two makes the run empty instead of backwards.
        std::fill(line + left, line + std::max(left, right), argb);
    }
}

} // namespace platform::gfx::soft
