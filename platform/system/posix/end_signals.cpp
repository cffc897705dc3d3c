#include "platform/system/posix/end_signals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace platform::system {
namespace {

constexpr std::array endingSignals{SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t hookLimit = 4;

std::atomic<bool> requested{false};
std::array<std::atomic<EndSignals::Hook>, hookLimit> hooks{};
std::array<struct sigaction, endingSignals.size()> previous{};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<EndSignals::Hook>::is_always_lock_free,
              "the signal handler may touch only lock-free atomics");

void noteRequest(int) {
    requested.store(true);
    for (const auto& hook : hooks) {
        if (const EndSignals::Hook run = hook.load()) {
            run();
        }
    }
}

} // namespace

EndSignals::EndSignals() {
    requested.store(false);
    struct sigaction action {};
    action.sa_handler = noteRequest;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call that the signal interrupts returns, and its caller sees the end
    // requested. Where the handler runs late (a sanitizer's runtime runs it at the thread's next
    // library call), a call restarted at once would leave it waiting for good.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        sigaction(endingSignals[i], &action, &previous[i]);
    }
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        sigaction(endingSignals[i], &previous[i], nullptr);
    }
}

bool EndSignals::received() {
    return requested.load();
}

void EndSignals::addHook(Hook hook) {
    for (auto& slot : hooks) {
        Hook expected = nullptr;
        if (slot.load() == hook || slot.compare_exchange_strong(expected, hook) || expected == hook) {
            return;
        }
    }
}

} // namespace platform::system
