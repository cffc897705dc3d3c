// SIGTERM, SIGINT and SIGHUP as a request to end the program (a desktop's log-out, Ctrl+C, a closed
// terminal): the handler only notes the request and runs the few hooks that must act at once; the
// frame loop then ends the run as a normal exit.
#pragma once

namespace platform::system {

class EndSignals {
public:
    // Installs the handlers and clears an earlier request; the previous handlers come back with the
    // destruction.
    EndSignals();
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // True once one of the signals arrived while the handlers were installed.
    static bool received();

    // A hook runs inside the signal handler, so it may call only async-signal-safe functions. Hooks
    // stay for the life of the process; a hook added twice runs once.
    using Hook = void (*)();
    static void addHook(Hook hook);
};

} // namespace platform::system
