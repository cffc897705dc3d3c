/*
 * Forks a program into a process group of its own and learns through a close-on-exec pipe whether
 * exec worked: end of file means that it did, an errno value means that a step before it or exec
 * itself failed. From then on the child's end is gathered with waitpid, once, and remembered. The
 * group's id also lies in an atomic, so that a signal handler can kill the group without reaching
 * the object.
 */
#include "tests/e2e/child_process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// Read by signal handlers, so a lock-free atomic rather than anything owned.
std::atomic<pid_t> emergencyGroup{-1};

// Reports a failure of the steps between fork and exec through the pipe, then leaves.
[[noreturn]] void failInChild(int reportFd) {
    // Taken before the write, which may change errno itself.
    const int error = errno;
    const ssize_t ignored = write(reportFd, &error, sizeof error);
    (void)ignored;
    // Leaves without the exit handlers and stream flushes that the fork copied from the player.
    _exit(127);
}

// The descriptor opened here closes at exec; the copy that dup2 makes on standard error stays open
// for the program.
void redirectErrors(int reportFd, const std::string& errorFile) {
    const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) {
        failInChild(reportFd);
    }
}

[[noreturn]] void runChild(int reportFd, const std::string& program,
                           const std::vector<std::string>& arguments, const std::string& workingDirectory,
                           const std::string& errorFile) {
    setpgid(0, 0);
    // Before the chdir, so that a relative errorFile is found from the player's directory.
    if (!errorFile.empty()) {
        redirectErrors(reportFd, errorFile);
    }
    if (chdir(workingDirectory.c_str()) != 0) {
        failInChild(reportFd);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    failInChild(reportFd);
}

} // namespace

std::string ChildEnd::describe() const {
    if (exited) {
        return "exit code " + std::to_string(code);
    }
    return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::string stateOf(ChildProcess* child) {
    const auto end = child ? child->poll() : std::nullopt;
    return end ? "the program has ended with " + end->describe() : "the program is still running";
}

ChildProcess::ChildProcess(const std::string& named, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, const std::string& errorFile) {
    // A relative path names the program from here, not from the working directory it starts in.
    const std::string program = std::filesystem::absolute(named).string();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        failure_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        failure_ = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return;
    }
    if (pid == 0) {
        close(report[0]);
        runChild(report[1], program, arguments, workingDirectory, errorFile);
    }
    // While the player held a write end too, the read below would never see the end of file and a
    // good start would block.
    close(report[1]);
    // Set from both sides, so that the group exists whichever runs first.
    setpgid(pid, pid);
    pid_ = pid;
    emergencyGroup = pid;
    int error = 0;
    // A good exec closes the child's write end, so read gives 0. A missing program sends ENOENT
    // instead; the child is then reaped and pid_ goes back to -1, which makes started() false and
    // kill() do nothing.
    if (read(report[0], &error, sizeof error) == sizeof error) {
        failure_ = "cannot start " + program + " in " + workingDirectory + ": " + std::strerror(error);
        waitFor(std::chrono::seconds(1));
        pid_ = -1;
    }
    close(report[0]);
}

ChildProcess::~ChildProcess() {
    kill();
}

std::optional<ChildEnd> ChildProcess::poll() {
    if (end_ || pid_ <= 0) {
        return end_;
    }
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped != pid_) {
        return std::nullopt;
    }
    ChildEnd end;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end_ = end;
    return end_;
}

std::optional<ChildEnd> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls before it looks at the clock, so even a timeout of 0 notices an end that has already
    // come.
    while (!poll()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return end_;
}

void ChildProcess::kill() {
    if (pid_ <= 0) {
        return;
    }
    // The group goes even when the child itself has ended: a message box it forked may be left.
    ::kill(-pid_, SIGKILL);
    if (!poll()) {
        waitFor(std::chrono::seconds(5));
    }
    // Cleared only while it still names this child: one started later has put its own group there,
    // and that must stay.
    pid_t group = pid_;
    emergencyGroup.compare_exchange_strong(group, -1);
}

void killChildGroupOnEmergency() {
    const pid_t group = emergencyGroup.load();
    if (group > 0) {
        ::kill(-group, SIGKILL);
    }
}

} // namespace e2e
