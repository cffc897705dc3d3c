// Files by UTF-16 path: full path names, attributes, and opened files in binary or text mode, with the
// rules of the file system the framework was written for ("\" or "/" between names, case ignored).
#pragma once

#include "platform/backend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::files {

// A full path of MAX_PATH characters or more names no file: it has no attributes and cannot be opened.
inline constexpr std::size_t MAX_PATH = 260;
// The separator of the full paths the layer gives out; "/" is accepted as well wherever a path is taken.
inline constexpr char16_t pathSeparator = u'\\';

struct Attributes {
    bool exists = false;
    bool directory = false;
    // Neither a regular file nor a directory (a FIFO, a device, a socket).
    bool special = false;
    bool hidden = false;
    bool readOnly = false;
    std::uint64_t size = 0;
};

enum class OpenMode {
    read,      // an existing file
    write,     // created, or truncated when it exists
    createNew, // created only when it does not exist yet; never truncates
};

// Why an operation on a file failed, as the system told it.
enum class FileError {
    none,
    notFound,
    accessDenied,
    readOnlyFileSystem,
    noSpace,
    isDirectory,
    // A FIFO, a device or a socket: something that may block or never end when it is read.
    notRegularFile,
    tooLarge,
    other,
};

// Hands the reason to a caller that asked for it (error not null).
inline void reportError(FileError reason, FileError* error) {
    if (error) {
        *error = reason;
    }
}

// Text mode drops a carriage return before a line feed on reading and writes a line feed as a
// carriage return and a line feed; binary mode passes bytes unchanged.
enum class Translation { binary, text };

// An open file. Closed by close() or by its destruction.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    virtual ~File() = default;

    // Reads up to buffer.size() bytes: the count read (0 at the end of the file), nullopt when the read
    // failed.
    virtual std::optional<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
    // Writes every byte; false when not all of them could be written.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Hands the bytes written so far to the operating system.
    virtual bool flush() = 0;
    // Flushes and commits the file's contents to the disk.
    virtual bool sync() = 0;
    // False when buffered bytes could not be written or the close failed. Later calls return true.
    virtual bool close() = 0;
    // Moves to the byte at the offset from the file's start; false when it cannot.
    virtual bool seek(std::uint64_t offset) = 0;
    // The file's size in bytes; nullopt when it cannot be told.
    virtual std::optional<std::uint64_t> size() = 0;
    // Why the last failed read, write, flush, sync, close or seek failed.
    virtual FileError error() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The full path of a name, resolved lexically ("." and ".." by their text) against the working
    // directory, "\"-separated; a trailing separator is kept. An empty name gives an empty path.
    virtual std::u16string fullPath(std::u16string_view name) = 0;
    virtual Attributes attributes(std::u16string_view path) = 0;
    // Only a regular file is opened, and the opening never waits (a FIFO without a writer would block
    // for ever). Null when the file cannot be opened (for createNew also when it exists already), with
    // the reason in error when it is given.
    virtual std::unique_ptr<File> open(std::u16string_view path, OpenMode mode, Translation translation,
                                       FileError* error) = 0;
    // Puts the file from in place of the file to in one step, so that to is either old or new, never
    // partial; on failure the reason goes to error when it is given.
    virtual bool rename(std::u16string_view from, std::u16string_view to, FileError* error) = 0;
    virtual bool remove(std::u16string_view path) = 0;
};

} // namespace platform::files

template <> platform::files::FileSystem& platform::Backend<platform::files::FileSystem>::real();

namespace platform::files {

inline FileSystem& fileSystem() {
    return Backend<FileSystem>::get();
}

} // namespace platform::files
