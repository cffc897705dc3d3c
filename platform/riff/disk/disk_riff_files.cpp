/*
 * Opens a file through the platform's file system and gives it to a RIFF reader as bytes read by
 * offset. The size is taken once, at opening, and each read seeks first, so no read depends on
 * where the last one stopped.
 */
#include "platform/riff/disk/disk_riff_files.h"

#include <limits>
#include <span>

namespace platform::riff::disk {
namespace {

// An open file, read by offset.
class FileSource final : public ByteSource {
public:
    FileSource(std::unique_ptr<files::File> file, std::uint32_t size) : file_(std::move(file)), size_(size) {}

    std::uint32_t size() const override { return size_; }
    bool readAt(std::uint32_t offset, void* destination, std::uint32_t count) override {
        if (!file_->seek(offset)) {
            return false;
        }
        std::span bytes(static_cast<std::uint8_t*>(destination), count);
        // One read may bring fewer bytes than asked for, so this goes on until the span is full.
        // An end of file before that is a failure, with the destination perhaps partly written.
        while (!bytes.empty()) {
            const auto got = file_->read(bytes);
            if (!got || *got == 0) {
                return false;
            }
            bytes = bytes.subspan(*got);
        }
        return true;
    }

private:
    std::unique_ptr<files::File> file_;
    const std::uint32_t size_;
};

} // namespace

std::unique_ptr<ByteSource> openFileSource(std::u16string_view path, files::FileError* error) {
    auto file = files::fileSystem().open(path, files::OpenMode::read, files::Translation::binary, error);
    if (!file) {
        return nullptr;
    }
    const std::optional<std::uint64_t> size = file->size();
    // The reader answers positions as signed 32-bit numbers with -1 for failure, so 2147483647
    // bytes is the largest size accepted.
    if (!size || *size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        files::reportError(size ? files::FileError::tooLarge : file->error(), error);
        return nullptr;
    }
    files::reportError(files::FileError::none, error);
    return std::make_unique<FileSource>(std::move(file), static_cast<std::uint32_t>(*size));
}

std::unique_ptr<RiffReader> DiskRiffFiles::open(std::u16string_view path, files::FileError* error) {
    auto source = openFileSource(path, error);
    // The reason for a null source has already been reported by openFileSource.
    return source ? std::make_unique<RiffReader>(std::move(source)) : nullptr;
}

} // namespace platform::riff::disk

namespace platform {

template <> riff::RiffFiles& Backend<riff::RiffFiles>::real() {
    static riff::disk::DiskRiffFiles files;
    return files;
}

} // namespace platform
