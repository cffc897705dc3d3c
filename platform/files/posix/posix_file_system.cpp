/*
 * Turns case-insensitive, backslash-separated UTF-16 paths into native UTF-8 ones and carries out
 * the file operations with POSIX and stdio calls. Operations that touch the disk first pass their
 * path through nativePath, which looks at the directories as they are at that moment and answers
 * an empty string for a path that names no file. Opening goes through a descriptor, so that the
 * kind of file can be checked before a stdio stream takes it over. Failures are read from errno
 * and translated by fileErrorOf, which has to happen before another system call can overwrite
 * errno.
 */
#include "platform/files/posix/posix_file_system.h"

#include "platform/files/full_path.h"
#include "platform/unicode.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

namespace platform::files {
namespace {

std::u16string workingDirectory() {
    std::vector<char> buffer(256);
    // ERANGE means the buffer is too small, so it doubles (256, 512, 1024 and so on) until the
    // path fits; other failures fall back to the root.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return u"/";
        }
        buffer.resize(buffer.size() * 2);
    }
    return fromUtf8(buffer.data());
}

// Uses lstat, so a symbolic link whose target is missing still counts as an existing name.
bool exists(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// ASCII letters only: bytes of multibyte UTF-8 characters are never ASCII, so bytewise folding is safe.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The entry of directory that equals name with case ignored (the first in byte order when several do).
std::optional<std::string> findIgnoringCase(const std::string& directory, std::string_view name) {
    // An empty directory stands for the root, since nativePath starts from an empty string.
    DIR* listing = ::opendir(directory.empty() ? "/" : directory.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view candidate = entry->d_name;
        // readdir gives no particular order, so taking the smallest name keeps the choice stable:
        // "README" wins over "Readme". The name is copied because the entry may be overwritten by
        // the next readdir.
        if (equalIgnoringCase(candidate, name) && (!found || candidate < *found)) {
            found = std::string(candidate);
        }
    }
    ::closedir(listing);
    return found;
}

// Empty names are dropped, so leading, doubled and trailing separators vanish: "\home\\a\" gives
// "home" and "a".
std::vector<std::string> namesOf(std::u16string_view path) {
    std::vector<std::string> names;
    std::u16string name;
    for (const char16_t c : path) {
        if (isPathSeparator(c)) {
            if (!name.empty()) {
                names.push_back(toUtf8(name));
            }
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty()) {
        names.push_back(toUtf8(name));
    }
    return names;
}

int openFlags(OpenMode mode) {
    switch (mode) {
    case OpenMode::read:
        return O_RDONLY;
    case OpenMode::write:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::createNew:
        // O_EXCL makes the existence check and the creation one step; an existing file fails with
        // EEXIST, which fileErrorOf reports as other.
        return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

// fdopen does not truncate with "wb"; the truncation comes from O_TRUNC in openFlags. The mode
// must agree with the access the descriptor was opened with.
const char* streamMode(OpenMode mode) {
    return mode == OpenMode::read ? "rb" : "wb";
}

FileError kindError(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return FileError::none;
    }
    return S_ISDIR(status.st_mode) ? FileError::isDirectory : FileError::notRegularFile;
}

// Clears O_NONBLOCK again, so that reads and writes of the file behave as those of any disk file.
bool waitsAgain(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Opened without waiting: a FIFO opened for reading would wait for a writer, and one opened for
// writing for a reader. Anything but a regular file is closed again at once.
int openRegularFile(const std::string& native, OpenMode mode, FileError* error) {
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later. The umask reduces the 0666 permissions.
    const int descriptor = ::open(native.c_str(), openFlags(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        reportError(fileErrorOf(errno), error);
        return -1;
    }
    struct stat status;
    // Asks the descriptor rather than the path, so the answer concerns the very file that was
    // opened even if the path changes meanwhile.
    FileError kind = ::fstat(descriptor, &status) == 0 ? kindError(status) : fileErrorOf(errno);
    if (kind == FileError::none && !waitsAgain(descriptor)) {
        kind = fileErrorOf(errno);
    }
    if (kind != FileError::none) {
        reportError(kind, error);
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Commits a directory's entries (a rename in it) to the disk.
void syncDirectory(const std::string& path) {
    // "/a/b.txt" gives "/a", while "/b.txt" has its slash at 0 and gives "/".
    const auto slash = path.rfind('/');
    const std::string directory = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Failures are ignored here: the rename has already taken effect and cannot be reported as
    // failed.
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

FileError fileErrorOf(int number) {
    switch (number) {
    case 0:
        return FileError::none;
    case ENOENT:
    // A path that leads through something other than a directory counts as not found too.
    case ENOTDIR:
        return FileError::notFound;
    case EACCES:
    case EPERM:
        return FileError::accessDenied;
    case EROFS:
        return FileError::readOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
        return FileError::noSpace;
    case EISDIR:
        return FileError::isDirectory;
    // A FIFO opened for writing without a reader, or a socket.
    case ENXIO:
        return FileError::notRegularFile;
    case EFBIG:
    case EOVERFLOW:
        return FileError::tooLarge;
    default:
        return FileError::other;
    }
}

// Resolves a path name by name, preferring an exact match and falling back to one that differs in
// case. With only "/data" on disk, "\DATA\New\a.txt" first becomes "/data"; "New" has no match, so
// matching turns false and the rest is appended as given: "/data/New/a.txt". Names not yet on disk
// thus keep the caller's spelling when they are created.
std::string nativePath(std::u16string_view path) {
    const std::u16string full = lexicalFullPath(path, workingDirectory());
    // The limit applies to the full path in UTF-16 units, so 259 pass and 260 do not. Callers must
    // test for the empty result.
    if (full.empty() || full.size() >= MAX_PATH) {
        return {};
    }
    std::string native;
    bool matching = true;
    for (const std::string& name : namesOf(full)) {
        std::string next = native + "/" + name;
        if (matching && !exists(next)) {
            const auto other = findIgnoringCase(native, name);
            matching = other.has_value();
            next = native + "/" + (matching ? *other : name);
        }
        native = std::move(next);
    }
    // The root has no names and leaves native empty; "/" keeps it apart from the empty string that
    // means failure.
    return native.empty() ? "/" : native;
}

std::u16string PosixFileSystem::fullPath(std::u16string_view name) {
    return lexicalFullPath(name, workingDirectory());
}

Attributes PosixFileSystem::attributes(std::u16string_view path) {
    const std::string native = nativePath(path);
    struct stat status;
    // stat follows symbolic links, so a link is described by its target and a dangling one does
    // not exist here.
    if (native.empty() || ::stat(native.c_str(), &status) != 0) {
        return {};
    }
    const auto slash = native.rfind('/');
    Attributes attributes;
    attributes.exists = true;
    attributes.directory = S_ISDIR(status.st_mode);
    attributes.special = !attributes.directory && !S_ISREG(status.st_mode);
    // A leading dot marks a hidden file. For "/" the comparison starts at the end of the string,
    // which is allowed and gives false.
    attributes.hidden = native.compare(slash + 1, 1, ".") == 0;
    // Looks at the owner's write bit alone, not at whether this process may write.
    attributes.readOnly = (status.st_mode & S_IWUSR) == 0;
    attributes.size = attributes.directory ? 0 : static_cast<std::uint64_t>(status.st_size);
    return attributes;
}

std::unique_ptr<File> PosixFileSystem::open(std::u16string_view path, OpenMode mode, Translation translation,
                                            FileError* error) {
    const std::string native = nativePath(path);
    if (native.empty()) {
        reportError(FileError::notFound, error);
        return nullptr;
    }
    const int descriptor = openRegularFile(native, mode, error);
    if (descriptor < 0) {
        return nullptr;
    }
    // From here on the stream owns the descriptor and fclose closes it; only when fdopen fails
    // must it be closed by hand.
    std::FILE* stream = ::fdopen(descriptor, streamMode(mode));
    if (stream == nullptr) {
        // The reason is taken before the close, which could change errno.
        reportError(fileErrorOf(errno), error);
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<StdioFile>(stream, translation);
}

bool PosixFileSystem::rename(std::u16string_view from, std::u16string_view to, FileError* error) {
    const std::string source = nativePath(from);
    const std::string target = nativePath(to);
    if (source.empty() || target.empty()) {
        reportError(FileError::notFound, error);
        return false;
    }
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        reportError(fileErrorOf(errno), error);
        return false;
    }
    // Commits the new directory entry, which syncing the file's contents alone need not do.
    syncDirectory(target);
    return true;
}

bool PosixFileSystem::remove(std::u16string_view path) {
    const std::string native = nativePath(path);
    return !native.empty() && std::remove(native.c_str()) == 0;
}

StdioFile::~StdioFile() {
    // The result is lost here, so a caller that must know whether buffered bytes reached the file
    // calls close() itself.
    close();
}

// Stores the reason and passes the result through, so that it fits in a return or after "||". It
// must run directly after the failed call, while errno still belongs to it.
template <class Result> Result StdioFile::fail(Result result) {
    error_ = fileErrorOf(errno);
    return result;
}

std::optional<std::size_t> StdioFile::read(std::span<std::uint8_t> buffer) {
    if (stream_ == nullptr) {
        return std::nullopt;
    }
    if (translation_ == Translation::text) {
        return readText(buffer);
    }
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream_);
    // A short count means either the end of the file or an error, and ferror tells them apart.
    if (count < buffer.size() && std::ferror(stream_)) {
        return fail<std::optional<std::size_t>>(std::nullopt);
    }
    return count;
}

std::optional<std::size_t> StdioFile::readText(std::span<std::uint8_t> buffer) {
    std::size_t count = 0;
    while (count < buffer.size()) {
        int c = std::getc(stream_);
        if (c == EOF) {
            break;
        }
        // Looks one byte ahead in the stream rather than in the buffer, so a pair is joined even
        // where a read ends. "a\r\nb\rc" yields "a\nb\rc": the lone carriage return stays and the
        // byte after it is pushed back.
        if (c == '\r') {
            const int next = std::getc(stream_);
            if (next == '\n') {
                c = next;
            } else if (next != EOF) {
                std::ungetc(next, stream_);
            }
        }
        buffer[count++] = static_cast<std::uint8_t>(c);
    }
    // An error gives nullopt even when some bytes were already placed in the buffer.
    if (std::ferror(stream_)) {
        return fail<std::optional<std::size_t>>(std::nullopt);
    }
    return count;
}

bool StdioFile::write(std::span<const std::uint8_t> bytes) {
    if (stream_ == nullptr) {
        return false;
    }
    if (translation_ == Translation::text) {
        return writeText(bytes);
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size() || fail(false);
}

bool StdioFile::writeText(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        // Each line feed gains a carriage return, so "a\nb" writes four bytes. Carriage returns in
        // the input pass unchanged, so "\r\n" comes out as "\r\r\n".
        if ((byte == '\n' && std::putc('\r', stream_) == EOF) || std::putc(byte, stream_) == EOF) {
            return fail(false);
        }
    }
    return true;
}

bool StdioFile::flush() {
    return stream_ != nullptr && (std::fflush(stream_) == 0 || fail(false));
}

bool StdioFile::sync() {
    // The order matters: fsync commits only what the system holds, so the stdio buffer has to be
    // flushed first.
    return flush() && (::fsync(::fileno(stream_)) == 0 || fail(false));
}

bool StdioFile::close() {
    if (stream_ == nullptr) {
        return true;
    }
    const bool closed = std::fclose(stream_) == 0 || fail(false);
    // fclose gives up the stream even when it fails, so the pointer is cleared either way; the
    // destructor would otherwise close it twice.
    stream_ = nullptr;
    return closed;
}

bool StdioFile::seek(std::uint64_t offset) {
    // A larger offset would not survive the cast to the signed off_t, so it is refused without
    // changing error_.
    if (stream_ == nullptr || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    return ::fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) == 0 || fail(false);
}

std::optional<std::uint64_t> StdioFile::size() {
    struct stat status;
    if (stream_ == nullptr || ::fstat(::fileno(stream_), &status) != 0) {
        return fail<std::optional<std::uint64_t>>(std::nullopt);
    }
    // This is the size the system knows; bytes still waiting in the stdio buffer are not counted
    // until a flush.
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace platform::files

template <> platform::files::FileSystem& platform::Backend<platform::files::FileSystem>::real() {
    // Built on first use, with initialisation that is thread-safe by the language's rules.
    static files::PosixFileSystem fileSystem;
    return fileSystem;
}
