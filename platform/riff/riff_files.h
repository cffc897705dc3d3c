// Opens RIFF files for reading by path.
#pragma once

#include "platform/backend.h"
#include "platform/files/file_system.h"
#include "platform/riff/riff_reader.h"

#include <memory>
#include <string_view>

namespace platform::riff {

class RiffFiles {
public:
    virtual ~RiffFiles() = default;
    // A reader at the start of the file, or null with the reason in `error` (when given); a file too
    // large for the reader's 32-bit offsets is FileError::tooLarge.
    virtual std::unique_ptr<RiffReader> open(std::u16string_view path, files::FileError* error) = 0;
};

} // namespace platform::riff

template <> platform::riff::RiffFiles& platform::Backend<platform::riff::RiffFiles>::real();

namespace platform::riff {

inline RiffFiles& riffFiles() {
    return Backend<RiffFiles>::get();
}

} // namespace platform::riff
