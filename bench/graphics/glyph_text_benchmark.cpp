// The cost of rendering text with the installed fonts: making the font, one sentence line as the
// adventure scenes render it whenever their text changes, and a whole two-line text into a texture.
#include "graphics/draw/glyph_text.h"
#include "platform/gfx/test/recording_device.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char16_t sentence[] = u"「ここから先は、森の奥へと続いているようだ……」";

void BM_RenderGlyphLine(benchmark::State& state) {
    zolt::dxt::Font font(23, u"ＭＳ ゴシック");
    for (auto _ : state) {
        benchmark::DoNotOptimize(zolt::dxt::renderGlyphLine(font, sentence, 0xFFFFFFFFu));
    }
}
BENCHMARK(BM_RenderGlyphLine)->Unit(benchmark::kMicrosecond);

void BM_CreateFont(benchmark::State& state) {
    zolt::dxt::Font font(23, u"ＭＳ ゴシック");
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.createHandle());
    }
}
BENCHMARK(BM_CreateFont)->Unit(benchmark::kMicrosecond);

void BM_DrawAntiAliasingString(benchmark::State& state) {
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device(script);
    zolt::dxt::Font font(23, u"ＭＳ ゴシック");
    zolt::dxt::material::Texture texture;
    const std::u16string text = std::u16string(sentence) + u"\n" + sentence;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zolt::dxt::drawAntiAliasingString(font, texture, device, text, 0xFFFFFFFFu));
        script.clearCalls();
    }
}
BENCHMARK(BM_DrawAntiAliasingString)->Unit(benchmark::kMicrosecond);

} // namespace
