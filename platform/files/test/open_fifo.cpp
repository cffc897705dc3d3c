#include "platform/files/test/open_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace platform::files::test {

OpenFifo::OpenFifo(const std::filesystem::path& path) {
    // O_RDWR on a FIFO opens at once on Linux and counts as both ends.
    if (::mkfifo(path.c_str(), 0666) == 0) {
        descriptor_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
}

OpenFifo::~OpenFifo() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::size_t OpenFifo::pending() const {
    std::size_t total = 0;
    std::array<char, 256> buffer;
    ssize_t count = 0;
    while ((count = ::read(descriptor_, buffer.data(), buffer.size())) > 0) {
        total += static_cast<std::size_t>(count);
    }
    return total;
}

} // namespace platform::files::test
