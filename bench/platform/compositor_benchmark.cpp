// Costs of the software compositor's screen-sized draws: a rectangle of one colour (untextured, or a
// texture of one texel stretched over it, as a dim or a fade is drawn) in each blend mode, beside
// the same rectangle from a 2 × 2 texture of that colour, which every pixel samples.
#include "platform/gfx/soft/compositor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace platform::gfx::soft {
namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr std::uint32_t DIM = 0xAA000000u;

const std::array<BlendEquation, 3> EQUATIONS{
    alphaBlend, additiveBlend,
    BlendEquation{BlendFactor::sourceColour, BlendFactor::inverseSourceAlpha, BlendOperation::subtract}};

// Texels: 0 untextured, 1 one texel, 2 a 2 × 2 texture of the same texel.
void BM_ScreenRectangle(benchmark::State& state) {
    const auto texels = static_cast<std::uint32_t>(state.range(0));
    const PixelBuffer texture(texels == 0 ? 1 : texels, texels == 0 ? 1 : texels, 0xFFFFFFFFu);
    DrawStyle style;
    style.texture = texels == 0 ? nullptr : &texture;
    style.linear = true;
    style.blend = EQUATIONS[static_cast<std::size_t>(state.range(1))];
    const auto side = static_cast<float>(texels);
    const CompositorVertex topLeft{0, 0, 0, 0, DIM};
    const CompositorVertex topRight{WIDTH, 0, side, 0, DIM};
    const CompositorVertex bottomLeft{0, HEIGHT, 0, side, DIM};
    const CompositorVertex bottomRight{WIDTH, HEIGHT, side, side, DIM};
    const std::array<CompositorVertex, 6> quad{topLeft,    topRight, bottomLeft,
                                               bottomLeft, topRight, bottomRight};
    PixelBuffer target(WIDTH, HEIGHT, 0xFF808080u);
    for (auto _ : state) {
        drawTriangles(target, target.whole(), quad, style);
        benchmark::DoNotOptimize(target.pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_ScreenRectangle)
    ->ArgNames({"texels", "equation"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace platform::gfx::soft
