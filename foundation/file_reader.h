// zolt::io::FileReader: the line-reading interface shared by byte files and text files, so that one loop
// (while not isEOF, readLine) reads a file of either kind.
#pragma once

namespace zolt::io {

class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    virtual ~FileReader() = default;

    // True once the end of the file has been reached, and for a reader that cannot read any more.
    virtual bool isEOF() const = 0;
    // The next line as a NUL-terminated text in a shared buffer (valid until the next read), or null.
    virtual const char16_t* readLine() = 0;
    virtual void close() = 0;
};

} // namespace zolt::io
