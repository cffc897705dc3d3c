/*
 * Puts a countdown in front of the real file system: before an open, rename, read, write, flush,
 * sync or close goes ahead, shouldFail counts the call and says whether to refuse it. A file
 * opened here is wrapped in a FailingFile that asks the same owner, so counts and countdowns are
 * shared by all the files of one owner. Apart from close, a refused operation never reaches the
 * real file system.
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
        if (owner_.shouldFail(Operation::read)) {
            return std::nullopt;
        }
        return file_->read(buffer);
    }
    bool write(std::span<const std::uint8_t> bytes) override {
        // The owner is asked first, so the call is counted even when it is refused, and a refused
        // write puts no bytes in the real file.
        return !owner_.shouldFail(Operation::write) && file_->write(bytes);
    }
    bool flush() override { return !owner_.shouldFail(Operation::flush) && file_->flush(); }
    bool sync() override { return !owner_.shouldFail(Operation::sync) && file_->sync(); }
    // The real file is closed in any case, so that nothing stays open after a failed close.
    bool close() override {
        const bool failed = owner_.shouldFail(Operation::close);
        // The real close stands on the left of &&; the other way round, a requested failure would
        // skip it.
        return file_->close() && !failed;
    }

private:
    std::unique_ptr<File> file_;
    FailingFileSystem& owner_;
};

} // namespace

std::unique_ptr<File> FailingFileSystem::open(std::u16string_view path, OpenMode mode,
                                              Translation translation) {
    // Any mode but read counts as openWrite. The count goes up before the real open, so an open
    // that fails by itself is counted too.
    if (shouldFail(mode == OpenMode::read ? Operation::openRead : Operation::openWrite)) {
        return nullptr;
    }
    std::unique_ptr<File> file = real_.open(path, mode, translation);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FailingFile>(std::move(file), *this);
}

bool FailingFileSystem::rename(std::u16string_view from, std::u16string_view to) {
    return !shouldFail(Operation::rename) && real_.rename(from, to);
}

void FailingFileSystem::fail(Operation operation, int after) {
    const std::lock_guard lock(mutex_);
    // With 2, the next two calls pass (2 to 1, 1 to 0) and the third fails.
    failAfter_[static_cast<std::size_t>(operation)] = after;
}

void FailingFileSystem::clear() {
    const std::lock_guard lock(mutex_);
    calls_.fill(0);
    failAfter_.fill(never);
}

int FailingFileSystem::calls(Operation operation) const {
    const std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(operation)];
}

bool FailingFileSystem::shouldFail(Operation operation) {
    const std::lock_guard lock(mutex_);
    const auto index = static_cast<std::size_t>(operation);
    ++calls_[index];
    int& after = failAfter_[index];
    if (after == never) {
        return false;
    }
    if (after > 0) {
        --after;
        return false;
    }
    // The countdown stays at 0, so later calls fail as well.
    return true;
}

// Lets failAfter_ start at never: zeroed entries would make every operation fail from the first
// call.
std::array<int, FailingFileSystem::operationCount> FailingFileSystem::filled(int value) {
    std::array<int, operationCount> values;
    values.fill(value);
    return values;
}

} // namespace platform::files::test
