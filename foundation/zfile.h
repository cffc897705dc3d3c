// zolt::io::ZFile: a file's name resolved once to a full path, with the attributes read at that moment.
#pragma once

#include "foundation/zstring.h"

#include <cstdint>
#include <string>

namespace zolt::io {

class ZFile {
public:
    // The working directory, without asking the file system for its attributes.
    ZFile();
    // A null name gives an empty path that "exists" as a directory.
    explicit ZFile(const char16_t* name);
    explicit ZFile(const std::u16string& name);
    ZFile(const ZFile&) = default;
    // Takes the other's path and reads the attributes again.
    ZFile& operator=(const ZFile& other);

    bool exists() const { return exists_; }
    // True for a regular file and for a path that does not exist; false for a directory and for a FIFO,
    // a device or a socket, which cannot be read as a file.
    bool isFile() const { return isFile_; }
    bool hidden() const { return hidden_; }
    bool readOnly() const { return readOnly_; }
    // The low 32 bits of the size in bytes; 0 for a directory or a missing file.
    std::uint32_t size() const { return size_; }

    void readAttributes();
    // The full path; empty when it has 1024 characters or more.
    ZString getPath() const;
    // The full path in sharedPathBuffer; null when it has 1024 characters or more.
    char16_t* getAbsolutePath() const;
    // The part of the full path after its last "\", in sharedPathBuffer; null for 1024 characters or more.
    char16_t* getName() const;
    // Creates the file when it does not exist; never truncates one that does. True only when it was
    // created. The attributes are not read again.
    bool createNewFile();

private:
    void resolve(std::u16string_view name);

    bool exists_ = true;
    bool isFile_ = false;
    bool hidden_ = false;
    bool readOnly_ = false;
    std::uint32_t size_ = 0;
    ZString path_;
};

} // namespace zolt::io
