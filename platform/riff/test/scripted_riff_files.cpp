/*
 * Serves each open from memory when the path was added, otherwise from disk, and hands the same
 * script to either reader. One mutex guards both the files and the list of opened paths.
 */
#include "platform/riff/test/scripted_riff_files.h"

#include "platform/riff/disk/disk_riff_files.h"

namespace platform::riff::test {

std::unique_ptr<RiffReader> ScriptedRiffFiles::open(std::u16string_view path, files::FileError* error) {
    const std::lock_guard lock(mutex_);
    // Noted before the script is asked, so opens that fail are listed too.
    opened_.emplace_back(path);
    if (script_->enter(RiffCall::Open)) {
        files::reportError(files::FileError::other, error);
        return nullptr;
    }
    const auto found = files_.find(std::u16string(path));
    if (found == files_.end()) {
        // The disk file, read through a reader that this script watches.
        auto disk = disk::openFileSource(path, error);
        return disk ? std::make_unique<RiffReader>(std::move(disk), script_) : nullptr;
    }
    files::reportError(files::FileError::none, error);
    // The source gets its own copy, so a later addFile for this path leaves open readers
    // unchanged.
    return std::make_unique<RiffReader>(std::make_unique<MemorySource>(found->second), script_);
}

void ScriptedRiffFiles::addFile(std::u16string path, std::vector<std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    files_[std::move(path)] = std::move(bytes);
}

std::vector<std::u16string> ScriptedRiffFiles::opened() const {
    const std::lock_guard lock(mutex_);
    return opened_;
}

} // namespace platform::riff::test
