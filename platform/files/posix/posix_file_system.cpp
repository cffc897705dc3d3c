/*
 * Maps the framework's case-blind, backslash-separated paths onto a POSIX file system and wraps C
 * streams as files. Operations on existing or new files first pass through nativePath, which makes
 * the path full, then walks it name by name to find the spelling used on disk. An empty native
 * path means the name is unusable, and each operation turns that into its own failure value.
 * Opened files are StdioFile objects, which own their stream and translate line ends themselves in
 * text mode.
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
#include <vector>

namespace platform::files {
namespace {

std::u16string workingDirectory() {
    // The buffer doubles (256, 512, ...) while getcwd reports it too small; any other error falls
    // back to the root.
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return u"/";
        }
        buffer.resize(buffer.size() * 2);
    }
    return fromUtf8(buffer.data());
}

bool exists(const std::string& path) {
    struct stat status;
    // lstat does not follow links, so a dangling link still counts as an existing name.
    return ::lstat(path.c_str(), &status) == 0;
}

// ASCII letters only: bytes of multibyte UTF-8 characters are never ASCII, so bytewise folding is safe.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The entry of directory that equals name with case ignored (the first in byte order when several do).
std::optional<std::string> findIgnoringCase(const std::string& directory, std::string_view name) {
    // nativePath starts from an empty prefix, which stands for the root here.
    DIR* listing = ::opendir(directory.empty() ? "/" : directory.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view candidate = entry->d_name;
        // readdir gives no fixed order; keeping the smallest match makes the choice repeatable.
        if (equalIgnoringCase(candidate, name) && (!found || candidate < *found)) {
            found = std::string(candidate);
        }
    }
    ::closedir(listing);
    return found;
}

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

const char* openFlags(OpenMode mode) {
    switch (mode) {
    case OpenMode::read:
        return "rb";
    case OpenMode::write:
        return "wb";
    case OpenMode::createNew:
        // The "x" makes fopen fail on an existing file, so the check and the creation are one
        // step.
        return "wbx";
    }
    return "rb";
}

// Commits a directory's entries (a rename in it) to the disk.
void syncDirectory(const std::string& path) {
    // `/a/b` gives `/a`, while `/b` gives `/`.
    const auto slash = path.rfind('/');
    const std::string directory = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

// Answers an empty string for an empty path or one of 260 or more UTF-16 units. An exact spelling
// wins over one that differs only in case.
std::string nativePath(std::u16string_view path) {
    const std::u16string full = lexicalFullPath(path, workingDirectory());
    if (full.empty() || full.size() >= MAX_PATH) {
        return {};
    }
    std::string native;
    bool matching = true;
    for (const std::string& name : namesOf(full)) {
        std::string next = native + "/" + name;
        // Once a name is missing, nothing below it can exist, so the rest is taken as written
        // without more directory scans. With only `/data` on disk, `\DATA\Save\x` becomes
        // `/data/Save/x`.
        if (matching && !exists(next)) {
            const auto other = findIgnoringCase(native, name);
            matching = other.has_value();
            next = native + "/" + (matching ? *other : name);
        }
        native = std::move(next);
    }
    // Only the root has no names. A trailing separator is lost for other paths.
    return native.empty() ? "/" : native;
}

std::u16string PosixFileSystem::fullPath(std::u16string_view name) {
    return lexicalFullPath(name, workingDirectory());
}

Attributes PosixFileSystem::attributes(std::u16string_view path) {
    const std::string native = nativePath(path);
    struct stat status;
    // stat follows links, so the values describe the target and a dangling link does not exist
    // here.
    if (native.empty() || ::stat(native.c_str(), &status) != 0) {
        return {};
    }
    const auto slash = native.rfind('/');
    Attributes attributes;
    attributes.exists = true;
    attributes.directory = S_ISDIR(status.st_mode);
    // Hidden means a leading dot in the last name. For the root this compares an empty piece,
    // which is not hidden.
    attributes.hidden = native.compare(slash + 1, 1, ".") == 0;
    // Looks at the owner's write bit only, not at whether this process may write.
    attributes.readOnly = (status.st_mode & S_IWUSR) == 0;
    attributes.size = attributes.directory ? 0 : static_cast<std::uint64_t>(status.st_size);
    return attributes;
}

std::unique_ptr<File> PosixFileSystem::open(std::u16string_view path, OpenMode mode,
                                            Translation translation) {
    const std::string native = nativePath(path);
    if (native.empty()) {
        return nullptr;
    }
    std::FILE* stream = std::fopen(native.c_str(), openFlags(mode));
    if (stream == nullptr) {
        return nullptr;
    }
    // From here the StdioFile owns the stream and closes it.
    return std::make_unique<StdioFile>(stream, translation);
}

bool PosixFileSystem::rename(std::u16string_view from, std::u16string_view to) {
    const std::string source = nativePath(from);
    // Finding the target with case ignored replaces `save.dat` when asked for `SAVE.DAT`, instead
    // of leaving two files.
    const std::string target = nativePath(to);
    if (source.empty() || target.empty() || std::rename(source.c_str(), target.c_str()) != 0) {
        return false;
    }
    // The rename has already happened, so a failed directory sync does not change the answer.
    syncDirectory(target);
    return true;
}

bool PosixFileSystem::remove(std::u16string_view path) {
    const std::string native = nativePath(path);
    // std::remove also deletes an empty directory.
    return !native.empty() && std::remove(native.c_str()) == 0;
}

StdioFile::~StdioFile() {
    // The result is dropped here; a caller who must know whether the last bytes were written calls
    // close() first.
    close();
}

std::optional<std::size_t> StdioFile::read(std::span<std::uint8_t> buffer) {
    if (stream_ == nullptr) {
        return std::nullopt;
    }
    if (translation_ == Translation::text) {
        return readText(buffer);
    }
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream_);
    // A short count alone is just the end of the file; with an error set, the bytes read so far
    // are given up.
    if (count < buffer.size() && std::ferror(stream_)) {
        return std::nullopt;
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
        if (c == '\r') {
            // Looking one byte ahead keeps a CR LF pair from being split between two reads. A lone
            // CR stays, and the byte after it is put back: CR CR LF reads as CR LF.
            const int next = std::getc(stream_);
            if (next == '\n') {
                c = next;
            } else if (next != EOF) {
                std::ungetc(next, stream_);
            }
        }
        buffer[count++] = static_cast<std::uint8_t>(c);
    }
    // getc answers EOF for the end and for an error alike; only ferror tells them apart.
    if (std::ferror(stream_)) {
        return std::nullopt;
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
    return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
}

bool StdioFile::writeText(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        // `a\nb` goes out as four bytes. On failure, the bytes before it may already be written.
        if ((byte == '\n' && std::putc('\r', stream_) == EOF) || std::putc(byte, stream_) == EOF) {
            return false;
        }
    }
    return true;
}

bool StdioFile::flush() {
    return stream_ != nullptr && std::fflush(stream_) == 0;
}

bool StdioFile::sync() {
    // fsync sees only what has left the stream's buffer, so the flush comes first; it also stops a
    // closed file before fileno.
    return flush() && ::fsync(::fileno(stream_)) == 0;
}

bool StdioFile::close() {
    if (stream_ == nullptr) {
        return true;
    }
    const bool closed = std::fclose(stream_) == 0;
    // Cleared even when fclose fails, since the stream may not be used again either way.
    stream_ = nullptr;
    return closed;
}

} // namespace platform::files

template <> platform::files::FileSystem& platform::Backend<platform::files::FileSystem>::real() {
    static files::PosixFileSystem fileSystem;
    return fileSystem;
}
