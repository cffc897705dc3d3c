/*
 * Keeps one mark per open modal box against its owner window, so the window counts as blocked
 * until its last box ends.
 */
#include "platform/window/window.h"

#include <mutex>
#include <set>

namespace platform::window {
namespace {

std::mutex marksMutex;
std::multiset<const Window*> marks;

} // namespace

void beginModalBox(const Window* owner) {
    if (owner) {
        const std::lock_guard lock(marksMutex);
        marks.insert(owner);
    }
}

void endModalBox(const Window* owner) {
    const std::lock_guard lock(marksMutex);
    // Erasing by iterator drops one mark; erasing by key would drop them all, so of two boxes one
    // would go unmarked. A null owner was never inserted and finds nothing.
    if (const auto mark = marks.find(owner); mark != marks.end()) {
        marks.erase(mark);
    }
}

bool hasModalBox(const Window* owner) {
    const std::lock_guard lock(marksMutex);
    return marks.contains(owner);
}

} // namespace platform::window
