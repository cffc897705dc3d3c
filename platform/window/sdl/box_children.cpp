#include "platform/window/sdl/box_children.h"

#include "platform/system/posix/end_signals.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform::window::sdl {
namespace {

constexpr int slotCount = 8;

// Shared between the program and its forked children, so that a child can tell the program who it
// is, and see that the program is ending.
struct SharedPage {
    std::array<std::atomic<pid_t>, slotCount> children;
    std::atomic<bool> ending;
};

static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the page is shared between processes and read in a signal handler");

SharedPage* shared = nullptr;
std::array<std::atomic<bool>, slotCount> claimed{};
thread_local int currentSlot = -1;
thread_local pid_t currentParent = 0;

// Runs in every child that the program forks; only box children are touched.
void inForkedChild() {
    if (currentSlot < 0 || shared == nullptr) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    shared->children[currentSlot].store(getpid());
    // The opening thread may have gone before the death signal was set, or an end was asked for
    // before this child could be seen.
    if (getppid() != currentParent || shared->ending.load()) {
        _exit(1);
    }
}

void prepare() {
    void* page = mmap(nullptr, sizeof(SharedPage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        return;
    }
    shared = new (page) SharedPage{};
    pthread_atfork(nullptr, nullptr, inForkedChild);
    platform::system::EndSignals::addHook(endBoxChildren);
}

int claimSlot() {
    for (int slot = 0; slot < slotCount; ++slot) {
        bool expected = false;
        if (claimed[slot].compare_exchange_strong(expected, true)) {
            return slot;
        }
    }
    return -1;
}

} // namespace

BoxChildScope::BoxChildScope() {
    static std::once_flag once;
    std::call_once(once, prepare);
    if (shared && !platform::system::EndSignals::received()) {
        shared->ending.store(false);
    }
    slot_ = shared ? claimSlot() : -1;
    currentSlot = slot_;
    currentParent = getpid();
}

BoxChildScope::~BoxChildScope() {
    currentSlot = -1;
    if (slot_ >= 0) {
        shared->children[slot_].store(0);
        claimed[slot_].store(false);
    }
}

void endBoxChildren() {
    if (shared == nullptr) {
        return;
    }
    shared->ending.store(true);
    for (const auto& child : shared->children) {
        if (const pid_t pid = child.load(); pid > 0) {
            kill(pid, SIGKILL);
        }
    }
}

} // namespace platform::window::sdl
