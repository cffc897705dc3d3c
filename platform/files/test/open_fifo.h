// A FIFO for tests of files that must not be read as regular files: made on construction, with both a
// reader and a writer held open by this object, so that even an opening that waits for a partner
// returns at once and a test of the refusal fails instead of hanging.
#pragma once

#include <cstddef>
#include <filesystem>

namespace platform::files::test {

class OpenFifo {
public:
    explicit OpenFifo(const std::filesystem::path& path);
    ~OpenFifo();
    OpenFifo(const OpenFifo&) = delete;
    OpenFifo& operator=(const OpenFifo&) = delete;

    // False when the FIFO could not be made or opened.
    bool ready() const { return descriptor_ >= 0; }
    // How many bytes others wrote into the FIFO (and takes them out).
    std::size_t pending() const;

private:
    int descriptor_ = -1;
};

} // namespace platform::files::test
