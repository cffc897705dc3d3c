/*
 * Serves time, waiting, random numbers and debug text from the host system through one
 * process-wide object per interface. Each Backend real() holds its object as a function-local
 * static, so it is built on first use, and the clock counts from that moment.
 */
#include "platform/system/posix/system_services.h"

#include "platform/unicode.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace platform::system {

std::uint32_t SteadyClock::milliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    // The cast keeps the low 32 bits, so 4294967301 ms reads as 5; unsigned subtraction of two
    // readings still gives the right span across one wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SteadyClock::sleep(std::uint32_t ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::optional<std::uint32_t> KernelRandomSource::next32() {
    std::uint32_t value = 0;
    ssize_t got = 0;
    do {
        got = getrandom(&value, sizeof value, 0);
    } while (got < 0 && errno == EINTR);
    // Interrupted calls were repeated above; another error or a short read yields nothing rather
    // than a partly filled value.
    if (got != static_cast<ssize_t>(sizeof value)) {
        return std::nullopt;
    }
    return value;
}

void StderrDebugOutput::write([[maybe_unused]] std::u16string_view text) {
#ifndef NDEBUG
    std::fputs(toUtf8(text).c_str(), stderr);
#endif
}

} // namespace platform::system

template <> platform::system::Clock& platform::Backend<platform::system::Clock>::real() {
    static system::SteadyClock clock;
    return clock;
}

template <> platform::system::RandomSource& platform::Backend<platform::system::RandomSource>::real() {
    static system::KernelRandomSource source;
    return source;
}

template <> platform::system::DebugOutput& platform::Backend<platform::system::DebugOutput>::real() {
    static system::StderrDebugOutput output;
    return output;
}
