/*
 * Puts a switchable fault in front of a real file system. Opening and renaming first ask
 * shouldFail, and either report the injected reason or go on to the real backend. A file opened
 * this way is wrapped in a FailingFile, which puts the same question to its owner before reading,
 * writing, flushing, syncing or closing. The counters and arranged faults therefore belong to the
 * file system and are shared by its open files, under one mutex.
 */
#include "platform/files/test/failing_file_system.h"

namespace platform::files::test {
namespace {

// A real open file whose operations can be made to fail by the file system that opened it.
class FailingFile final : public File {
public:
    FailingFile(std::unique_ptr<File> file, FailingFileSystem& owner)
        : file_(std::move(file)), owner_(owner) {}

    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override {
        if (failing(Operation::read)) {
            return std::nullopt;
        }
        return file_->read(buffer);
    }
    bool write(std::span<const std::uint8_t> bytes) override {
        // The fault is asked for first: an injected failure leaves the real file untouched, with
        // no partial write.
        return !failing(Operation::write) && file_->write(bytes);
    }
    bool flush() override { return !failing(Operation::flush) && file_->flush(); }
    bool sync() override { return !failing(Operation::sync) && file_->sync(); }
    // The real file is closed in any case, so that nothing stays open after a failed close.
    bool close() override {
        // Asked before closing so that the call is counted; the real close stands first in the &&
        // so that an injected fault can't skip it.
        const bool failed = failing(Operation::close);
        return file_->close() && !failed;
    }
    // Seeking and asking the size have no Operation, so they are neither counted nor made to fail.
    bool seek(std::uint64_t offset) override { return file_->seek(offset); }
    std::optional<std::uint64_t> size() override { return file_->size(); }
    // Once a fault was injected, its reason hides the real file's, even after the owner's clear().
    FileError error() const override { return injected_ != FileError::none ? injected_ : file_->error(); }

private:
    bool failing(Operation operation) {
        const FileError reason = owner_.shouldFail(operation);
        if (reason != FileError::none) {
            injected_ = reason;
        }
        return reason != FileError::none;
    }

    std::unique_ptr<File> file_;
    FailingFileSystem& owner_;
    FileError injected_ = FileError::none;
};

} // namespace

std::unique_ptr<File> FailingFileSystem::open(std::u16string_view path, OpenMode mode,
                                              Translation translation, FileError* error) {
    // Any mode other than read counts as openWrite.
    const FileError reason = shouldFail(mode == OpenMode::read ? Operation::openRead : Operation::openWrite);
    if (reason != FileError::none) {
        reportError(reason, error);
        return nullptr;
    }
    std::unique_ptr<File> file = real_.open(path, mode, translation, error);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FailingFile>(std::move(file), *this);
}

bool FailingFileSystem::rename(std::u16string_view from, std::u16string_view to, FileError* error) {
    const FileError reason = shouldFail(Operation::rename);
    if (reason != FileError::none) {
        reportError(reason, error);
        return false;
    }
    return real_.rename(from, to, error);
}

// Replaces what was arranged before for the operation. With after = 2, two calls go ahead and the
// third fails.
void FailingFileSystem::fail(Operation operation, int after, FileError reason) {
    const std::lock_guard lock(mutex_);
    failAfter_[static_cast<std::size_t>(operation)] = after;
    reasons_[static_cast<std::size_t>(operation)] = reason;
}

void FailingFileSystem::clear() {
    const std::lock_guard lock(mutex_);
    calls_.fill(0);
    failAfter_.fill(never);
    reasons_.fill(FileError::none);
}

int FailingFileSystem::calls(Operation operation) const {
    const std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(operation)];
}

FileError FailingFileSystem::shouldFail(Operation operation) {
    const std::lock_guard lock(mutex_);
    const auto index = static_cast<std::size_t>(operation);
    ++calls_[index];
    int& after = failAfter_[index];
    if (after == never) {
        return FileError::none;
    }
    // Counts down in the array itself and then stays at 0, so later calls fail too.
    if (after > 0) {
        --after;
        return FileError::none;
    }
    return reasons_[index];
}

std::array<int, FailingFileSystem::operationCount> FailingFileSystem::filled(int value) {
    std::array<int, operationCount> values;
    values.fill(value);
    return values;
}

} // namespace platform::files::test
