// zolt::io::FileWriter: the line-writing interface shared by byte files and text files.
#pragma once

#include "foundation/zstring.h"

namespace zolt::io {

class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    virtual ~FileWriter() = default;

    virtual void write(const ZString& text) = 0;
    virtual void write(const char16_t* text) = 0;
    // Ends the line as the file kind needs (nothing at all in a byte file).
    virtual void newLine() = 0;
    virtual void close() = 0;
};

} // namespace zolt::io
