/*
 * Turns a timeout or an interrupting signal into a failed run, with one handler for all four
 * signals and alarm() as the timer.
 */
#include "tests/e2e/watchdog.h"

#include "tests/e2e/child_process.h"

#include <csignal>
#include <string>
#include <unistd.h>

namespace e2e {
namespace {

void endRun(int signal) {
    const char* text = signal == SIGALRM ? "FAIL: the watchdog ended the run (a step took too long)\n"
                                         : "FAIL: the run was interrupted\n";
    // write() and _exit() may be called in a signal handler; stdio and exit() may not.
    const ssize_t ignored = write(STDERR_FILENO, text, std::char_traits<char>::length(text));
    (void)ignored;
    killChildGroupOnEmergency();
    _exit(1);
}

} // namespace

void installWatchdog(std::chrono::seconds limit) {
    for (const int signal : {SIGALRM, SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, endRun);
    }
    alarm(static_cast<unsigned>(limit.count()));
}

} // namespace e2e
