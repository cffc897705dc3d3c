#include "tests/e2e/x_server.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

constexpr int startLimitMilliseconds = 10000;

// In the forked child: the server writes its display number to `numberFd` once it listens, and goes
// if the player does.
[[noreturn]] void runServer(int numberFd) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const std::string fd = std::to_string(numberFd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
}

// The display number the server writes, a line of digits; empty when none comes in time.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    char character = 0;
    while (poll(&waiting, 1, startLimitMilliseconds) == 1 && read(fd, &character, 1) == 1) {
        if (character == '\n') {
            return number;
        }
        number += character;
    }
    return {};
}

} // namespace

XServer::XServer() {
    int number[2];
    if (pipe(number) != 0) {
        failure_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    fcntl(number[0], F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid < 0) {
        failure_ = std::string("fork: ") + std::strerror(errno);
        close(number[0]);
        close(number[1]);
        return;
    }
    if (pid == 0) {
        runServer(number[1]);
    }
    close(number[1]);
    pid_ = pid;
    const std::string read = readDisplayNumber(number[0]);
    close(number[0]);
    if (read.empty()) {
        failure_ = "Xvfb did not start (is the Debian package xvfb installed?)";
        end();
        return;
    }
    display_ = ":" + read;
    setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer() {
    end();
}

void XServer::end() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace e2e
