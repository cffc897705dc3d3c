// The program under test as a child process: started in its own process group in a working
// directory, waited for with a deadline, and killed with everything it started.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// How a finished child ended: its exit code, or the signal that ended it.
struct ChildEnd {
    bool exited = false;
    int code = 0;
    int signal = 0;
    std::string describe() const;
};

class ChildProcess {
public:
    // Starts `program` with `arguments` in `workingDirectory`; failure() says why when it cannot. With
    // an `errorFile`, the child's standard error goes to that file (made anew) instead of the player's.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory, const std::string& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& failure() const { return failure_; }
    pid_t pid() const { return pid_; }

    // The end of the child if it has ended by now (reaped once, remembered after).
    std::optional<ChildEnd> poll();
    // Waits up to `timeout` for the child to end.
    std::optional<ChildEnd> waitFor(std::chrono::milliseconds timeout);
    // Kills the child's whole process group and reaps the child; nothing when it has ended.
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<ChildEnd> end_;
    std::string failure_;
};

// For a failure's message: how the child ended, or that it is still running (so is a child not started).
std::string stateOf(ChildProcess* child);

// The process group that an emergency exit (watchdog, lost display) kills: the latest started child.
void killChildGroupOnEmergency();

} // namespace e2e
