/*
 * Opens a file by path, measures it and wraps the stream in a byte source that a RiffReader then
 * owns. The stream is closed either on refusal or when the source is destroyed.
 */
#include "platform/riff/stdio/stdio_riff_files.h"

#include "platform/unicode.h"

#include <cerrno>
#include <cstdio>
#include <limits>

namespace platform::riff::stdio {
namespace {

// An open file, read by offset.
class FileSource final : public ByteSource {
public:
    // Takes over the open stream. The size is the one measured at opening and does not follow
    // later changes to the file.
    FileSource(std::FILE* file, std::uint32_t size) : file_(file), size_(size) {}
    ~FileSource() override { std::fclose(file_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint32_t size() const override { return size_; }
    bool readAt(std::uint32_t offset, void* destination, std::uint32_t count) override {
        // Seeks before every read, so it does not matter where measuring or an earlier read left
        // the stream.
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
            return false;
        }
        return std::fread(destination, 1, count, file_) == count;
    }

private:
    std::FILE* file_;
    const std::uint32_t size_;
};

std::unique_ptr<ByteSource> refuse(MMResult reason, MMResult* error) {
    if (error) {
        *error = reason;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<ByteSource> openFileSource(std::u16string_view path, MMResult* error) {
    std::FILE* file = std::fopen(toUtf8(path).c_str(), "rb");
    if (!file) {
        // errno is read before any other library call can change it.
        return refuse(errno == ENOENT ? MMIOERR_FILENOTFOUND : MMIOERR_CANNOTOPEN, error);
    }
    const bool measured = std::fseek(file, 0, SEEK_END) == 0;
    const long size = measured ? std::ftell(file) : -1;
    // The limit of 2147483647 bytes keeps every offset within the signed 32-bit positions that the
    // reader's seek returns, and within long for fseek.
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max()) {
        std::fclose(file);
        return refuse(size < 0 ? MMIOERR_CANNOTOPEN : MMIOERR_INVALIDFILE, error);
    }
    if (error) {
        *error = MMSYSERR_NOERROR;
    }
    return std::make_unique<FileSource>(file, static_cast<std::uint32_t>(size));
}

std::unique_ptr<RiffReader> StdioRiffFiles::open(std::u16string_view path, MMResult* error) {
    auto source = openFileSource(path, error);
    return source ? std::make_unique<RiffReader>(std::move(source)) : nullptr;
}

} // namespace platform::riff::stdio

namespace platform {

// Built on first use and shared by all callers until the program ends.
template <> riff::RiffFiles& Backend<riff::RiffFiles>::real() {
    static riff::stdio::StdioRiffFiles files;
    return files;
}

} // namespace platform
