#include "platform/gfx/soft/compositor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx::soft {
namespace {

constexpr std::uint32_t WIDTH = 37;
constexpr std::uint32_t HEIGHT = 23;

// A destination where every channel, alpha too, takes many values.
PixelBuffer background() {
    PixelBuffer pixels(WIDTH, HEIGHT);
    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : pixels.pixels()) {
        state = state * 1664525u + 1013904223u;
        pixel = state;
    }
    return pixels;
}

struct Equation {
    const char* name;
    BlendEquation blend;
};
const Equation EQUATIONS[]{
    {"replace", replaceBlend},
    {"alpha", alphaBlend},
    {"additive", additiveBlend},
    {"subtract", {BlendFactor::sourceColour, BlendFactor::inverseSourceAlpha, BlendOperation::subtract}},
    {"reverse subtract", {BlendFactor::sourceAlpha, BlendFactor::one, BlendOperation::reverseSubtract}},
    {"colour product", {BlendFactor::zero, BlendFactor::sourceColour, BlendOperation::add}},
    {"inverse colours",
     {BlendFactor::inverseSourceColour, BlendFactor::inverseSourceColour, BlendOperation::add}},
};

// The dim, opaque, transparent, half-transparent and white colours.
constexpr std::uint32_t COLOURS[]{0xAA000000u, 0xFF336699u, 0x00FFFFFFu, 0x80C04020u, 0xFFFFFFFFu};

// A rectangle at fractional corners (its rows of every length modulo 4), the texture coordinates
// going from 0 to the texture's side, and a turned triangle over it.
std::vector<CompositorVertex> shapes(std::uint32_t colour, float side) {
    const CompositorVertex topLeft{2.3f, 1.7f, 0, 0, colour};
    const CompositorVertex topRight{31.6f, 1.7f, side, 0, colour};
    const CompositorVertex bottomLeft{2.3f, 20.2f, 0, side, colour};
    const CompositorVertex bottomRight{31.6f, 20.2f, side, side, colour};
    return {topLeft,
            topRight,
            bottomLeft,
            bottomLeft,
            topRight,
            bottomRight,
            {18.5f, -3.0f, 0, 0, colour},
            {40.0f, 12.4f, side, side / 2, colour},
            {-1.5f, 25.0f, side / 3, side, colour}};
}

PixelBuffer drawn(const std::vector<CompositorVertex>& vertices, const DrawStyle& style) {
    PixelBuffer target = background();
    drawTriangles(target, target.whole(), vertices, style);
    return target;
}

// The first pixel where the two pictures differ, or "" when they are the same.
std::string firstDifference(const PixelBuffer& drawnPicture, const PixelBuffer& expected) {
    for (std::uint32_t y = 0; y < HEIGHT; ++y) {
        for (std::uint32_t x = 0; x < WIDTH; ++x) {
            if (drawnPicture.at(x, y) != expected.at(x, y)) {
                return "at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(drawnPicture.at(x, y)) + " instead of " +
                       std::to_string(expected.at(x, y));
            }
        }
    }
    return "";
}

// An untextured triangle of one colour draws what the same triangle draws from a white 2 × 2
// texture, whose every pixel is sampled and shaded by that colour.
TEST(CompositorTest, OneColourWithoutTextureDrawsWhatAWhiteTextureShadedByItDraws) {
    const PixelBuffer white(2, 2, 0xFFFFFFFFu);
    for (const Equation& equation : EQUATIONS) {
        for (const std::uint32_t colour : COLOURS) {
            DrawStyle plain;
            plain.blend = equation.blend;
            DrawStyle sampled = plain;
            sampled.texture = &white;
            sampled.linear = true;
            EXPECT_EQ(firstDifference(drawn(shapes(colour, 0), plain), drawn(shapes(colour, 2), sampled)), "")
                << equation.name << ", colour " << std::hex << colour;
        }
    }
}

// A texture of one texel stretched over the triangles draws what a 2 × 2 texture of that texel
// draws, in every blend mode, with either filter, each alpha source and either colour rule.
TEST(CompositorTest, OneTexelStretchedDrawsWhatATextureOfThatTexelSampledDraws) {
    const AlphaFrom alphaSources[]{AlphaFrom::texture, AlphaFrom::vertex, AlphaFrom::product};
    for (const std::uint32_t texel : {0xFFFFFFFFu, 0x7F40C0FFu, 0x00804020u}) {
        const PixelBuffer single(1, 1, texel);
        const PixelBuffer square(2, 2, texel);
        for (const Equation& equation : EQUATIONS) {
            for (const std::uint32_t colour : COLOURS) {
                for (const AlphaFrom alpha : alphaSources) {
                    for (const bool linear : {false, true}) {
                        for (const bool textureColourOnly : {false, true}) {
                            DrawStyle style{&single, linear, textureColourOnly, alpha, equation.blend};
                            const PixelBuffer fast = drawn(shapes(colour, 1), style);
                            style.texture = &square;
                            EXPECT_EQ(firstDifference(fast, drawn(shapes(colour, 2), style)), "")
                                << equation.name << ", texel " << std::hex << texel << ", colour " << colour
                                << std::dec << ", alpha source " << static_cast<int>(alpha) << ", linear "
                                << linear << ", texture colour only " << textureColourOnly;
                        }
                    }
                }
            }
        }
    }
}

TEST(CompositorTest, TheDimBlendsHalfwayAndKeepsTheEdgesOfTheRectangle) {
    PixelBuffer target(4, 3, 0xFFFFFFFFu);
    const std::vector<CompositorVertex> rectangle{{1, 0, 0, 0, 0xAA000000u}, {3, 0, 1, 0, 0xAA000000u},
                                                  {1, 2, 0, 1, 0xAA000000u}, {1, 2, 0, 1, 0xAA000000u},
                                                  {3, 0, 1, 0, 0xAA000000u}, {3, 2, 1, 1, 0xAA000000u}};
    DrawStyle style;
    const PixelBuffer texel(1, 1, 0xFF000000u);
    style.texture = &texel;
    drawTriangles(target, target.whole(), rectangle, style);
    // Alpha 170 lerps by 171 / 256: white to 0x55, the destination's alpha 255 toward 170, to 0xC6.
    const std::uint32_t dimmed = 0xC6555555u;
    const std::vector<std::uint32_t> expected{0xFFFFFFFFu, dimmed,      dimmed,      0xFFFFFFFFu,
                                              0xFFFFFFFFu, dimmed,      dimmed,      0xFFFFFFFFu,
                                              0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(target.pixels(), expected);
}

} // namespace
} // namespace platform::gfx::soft
