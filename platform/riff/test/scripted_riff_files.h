// Test backend for RIFF files: files held in memory by path (others are read from disk), every
// reader's calls recorded, and any of them made to fail.
#pragma once

#include "platform/riff/riff_files.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::riff::test {

class ScriptedRiffFiles final : public RiffFiles {
public:
    // A scripted failure of the open reports FileError::other.
    std::unique_ptr<RiffReader> open(std::u16string_view path, files::FileError* error) override;

    // Serves these bytes for the path from now on.
    void addFile(std::u16string path, std::vector<std::uint8_t> bytes);
    RiffCallScript& calls() { return *script_; }
    std::vector<std::u16string> opened() const;

private:
    const std::shared_ptr<RiffCallScript> script_ = std::make_shared<RiffCallScript>();
    mutable std::mutex mutex_;
    std::map<std::u16string, std::vector<std::uint8_t>> files_;
    std::vector<std::u16string> opened_;
};

} // namespace platform::riff::test
