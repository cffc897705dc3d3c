// The real RIFF files: read through the C library's streams by UTF-8 path.
#pragma once

#include "platform/riff/riff_files.h"

namespace platform::riff::stdio {

// The file's bytes, or null with the reason in `error` (when given).
std::unique_ptr<ByteSource> openFileSource(std::u16string_view path, MMResult* error);

class StdioRiffFiles final : public RiffFiles {
public:
    std::unique_ptr<RiffReader> open(std::u16string_view path, MMResult* error) override;
};

} // namespace platform::riff::stdio
