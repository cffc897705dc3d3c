// The cost of one typing update of the sentence display with the installed fonts: a full three-line
// sentence whose glyphs are all shown, so that the whole text texture is rasterised again, as it is
// in every frame while a sentence is being typed.
#include "adventure/components/sentence_display.h"
#include "platform/gfx/test/recording_device.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char16_t sentence[] = u"「ここから先は、森の奥へと続いているようだ。足元に気をつけて進もう。"
                                u"薬草は五つ、どれも崖の上に生えているらしい……」";

void BM_TypingUpdateOfAFullSentence(benchmark::State& state) {
    platform::gfx::test::GfxScript script;
    platform::gfx::test::RecordingDevice device(script);
    kova::adv::cmp::ADVTalkArea talkArea;
    kova::adv::cmp::SentenceDisplay display(device, talkArea);
    for (auto _ : state) {
        state.PauseTiming();
        display.setSentence(23, u"カヤ", sentence, false, true);
        script.clearCalls();
        state.ResumeTiming();
        display.update(0);
    }
}
BENCHMARK(BM_TypingUpdateOfAFullSentence)->Unit(benchmark::kMicrosecond);

} // namespace
