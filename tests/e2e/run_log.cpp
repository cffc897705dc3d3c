/*
 * Prints timed lines to two streams, stamped by a steady clock so that a change of the system time
 * cannot disturb them.
 */
#include "tests/e2e/run_log.h"

#include <cstdio>

namespace e2e {

double RunLog::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void RunLog::step(const std::string& what) const {
    std::printf("[e2e %6.2fs] %s\n", seconds(), what.c_str());
    // Flushed at once, so the steps already printed survive if the process is killed.
    std::fflush(stdout);
}

bool RunLog::fail(const std::string& reason) const {
    std::fflush(stdout);
    std::fprintf(stderr, "[e2e %6.2fs] FAIL: %s\n", seconds(), reason.c_str());
    return false;
}

} // namespace e2e
