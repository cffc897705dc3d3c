// The per-frame input step: one keyboard read and fourteen repeat states advanced.
#include "graphics/input/input_keyboard.h"
#include "graphics/input/input_word.h"
#include "platform/input/test/scripted_input.h"

#include <benchmark/benchmark.h>

namespace zolt::dxt::event {
namespace {

// Holds LEFT and Z down for the whole run, so that LEFT, the one key given an accelerating repeat
// here, is still held at each update measured.
void keyboardUpdate(benchmark::State& state) {
    platform::input::test::ScriptedInput script;
    std::unique_ptr<platform::input::DirectInput> input;
    script.createDirectInput(input);
    platform::window::WindowHandle window = nullptr;
    InputKeyboard keyboard;
    keyboard.setup(input.get(), &window);
    keyboard.setRepeat(INPUT_LEFT, REPEAT_ACCELERATE, 4, 3, 2);
    script.press(platform::input::DIK_LEFT);
    script.press(platform::input::DIK_Z);
    for (auto _ : state) {
        keyboard.update();
        benchmark::DoNotOptimize(keyboard.getState(INPUT_LEFT));
        // Drops the calls recorded in this round, so that the record does not grow with the number
        // of iterations.
        script.clearCalls();
    }
}
BENCHMARK(keyboardUpdate);

} // namespace
} // namespace zolt::dxt::event
