// Test backend for files: works on the real file system, counts every operation, and fails a named
// operation on request, so that the framework's error paths can be driven.
#pragma once

#include "platform/files/file_system.h"

#include <array>
#include <mutex>

namespace platform::files::test {

enum class Operation { openRead, openWrite, read, write, flush, sync, close, rename, count };

// Files it opens refer back to it: it must outlive them.
class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& real = Backend<FileSystem>::real()) : real_(real) {}

    std::u16string fullPath(std::u16string_view name) override { return real_.fullPath(name); }
    Attributes attributes(std::u16string_view path) override { return real_.attributes(path); }
    std::unique_ptr<File> open(std::u16string_view path, OpenMode mode, Translation translation,
                               FileError* error) override;
    bool rename(std::u16string_view from, std::u16string_view to, FileError* error) override;
    bool remove(std::u16string_view path) override { return real_.remove(path); }

    // The operation succeeds `after` more times, then fails every time, for the reason given, until
    // clear().
    void fail(Operation operation, int after = 0, FileError reason = FileError::other);
    void clear();
    // How often the operation was asked for, failed or not.
    int calls(Operation operation) const;

    // Counts the call and tells whether it is to fail: the reason, or none when it goes ahead.
    FileError shouldFail(Operation operation);

private:
    static constexpr std::size_t operationCount = static_cast<std::size_t>(Operation::count);
    static constexpr int never = -1;

    FileSystem& real_;
    mutable std::mutex mutex_;
    std::array<int, operationCount> calls_{};
    std::array<int, operationCount> failAfter_ = filled(never);
    std::array<FileError, operationCount> reasons_{};

    static std::array<int, operationCount> filled(int value);
};

} // namespace platform::files::test
