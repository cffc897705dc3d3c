// The watchdog of every e2e program: the run ends, and the program under test with it, when a step
// takes longer than the run's limit or the run is interrupted.
#pragma once

#include <chrono>

namespace e2e {

// From now on SIGALRM after `limit`, and SIGTERM, SIGINT or SIGHUP at any time, fail the run (exit code
// 1, the reason on standard error) and kill the process group of the latest child started.
void installWatchdog(std::chrono::seconds limit);

} // namespace e2e
