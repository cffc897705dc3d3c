// The cost of one emitter frame in steady state: every particle moved, faded and shrunk, the dead
// ones dropped and a new burst picked from the sample tables.
#include "graphics/draw/multi_random_particle.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zolt::dxt::effect2D;

void BM_EmitterFrame(benchmark::State& state) {
    const int burstSize = static_cast<int>(state.range(0));
    MultiRandomParticle emitter(60, burstSize, 0);
    emitter.addDirectionPattern(DIRECTION_RIGHT_UP);
    emitter.addDirectionPattern(DIRECTION_LEFT_DOWN);
    emitter.setDecay(20, 30, 8, 0.02f);
    emitter.setup(400, 300, 5, 25, 5, 25, 0.0, 0.05, 0.5f, 1.5f);
    for (int frame = 0; frame < 61; ++frame) {
        emitter.update();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(emitter.update());
    }
    state.counters["particles"] = static_cast<double>(emitter.getParticles().size());
}
BENCHMARK(BM_EmitterFrame)->Arg(4)->Arg(32);

} // namespace
