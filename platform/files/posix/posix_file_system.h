// The real file system: UTF-16 paths become UTF-8 Linux paths, each name matched exactly or else with case
// ignored; files are C streams, with the text-mode translation done here.
#pragma once

#include "platform/files/file_system.h"

#include <cstdio>

namespace platform::files {

class PosixFileSystem final : public FileSystem {
public:
    std::u16string fullPath(std::u16string_view name) override;
    Attributes attributes(std::u16string_view path) override;
    std::unique_ptr<File> open(std::u16string_view path, OpenMode mode, Translation translation,
                               FileError* error) override;
    bool rename(std::u16string_view from, std::u16string_view to, FileError* error) override;
    bool remove(std::u16string_view path) override;
};

class StdioFile final : public File {
public:
    StdioFile(std::FILE* stream, Translation translation) : stream_(stream), translation_(translation) {}
    ~StdioFile() override;

    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override;
    bool write(std::span<const std::uint8_t> bytes) override;
    bool flush() override;
    bool sync() override;
    bool close() override;
    bool seek(std::uint64_t offset) override;
    std::optional<std::uint64_t> size() override;
    FileError error() const override { return error_; }

private:
    std::optional<std::size_t> readText(std::span<std::uint8_t> buffer);
    bool writeText(std::span<const std::uint8_t> bytes);
    // Keeps errno's reason and answers the result.
    template <class Result> Result fail(Result result);

    std::FILE* stream_;
    Translation translation_;
    FileError error_ = FileError::none;
};

// The reason an errno value gives.
FileError fileErrorOf(int number);

// The Linux path that a full path names: a name that exists only in another case is taken in that case.
// Empty when the path names no file (empty, or MAX_PATH characters or more).
std::string nativePath(std::u16string_view path);

} // namespace platform::files
