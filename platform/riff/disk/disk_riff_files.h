// The real RIFF files: read through the platform's file system, so that they are opened as every other
// file is (only a regular file, never waiting, names matched with case ignored).
#pragma once

#include "platform/riff/riff_files.h"

namespace platform::riff::disk {

// The file's bytes, or null with the reason in `error` (when given).
std::unique_ptr<ByteSource> openFileSource(std::u16string_view path, files::FileError* error);

class DiskRiffFiles final : public RiffFiles {
public:
    std::unique_ptr<RiffReader> open(std::u16string_view path, files::FileError* error) override;
};

} // namespace platform::riff::disk
