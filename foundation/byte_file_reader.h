// zolt::io::ByteFileReader: reads a byte file's keyed integers, single bytes, length-prefixed UTF-16
// lines and trailing block, front to back.
#pragma once

#include "foundation/byte_array.h"
#include "foundation/file_reader.h"
#include "foundation/zfile.h"
#include "platform/files/file_system.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zolt::io {

class ByteFileReader : public FileReader {
public:
    // Opens the file for binary reading; FileNotFoundException with the full path when it cannot be.
    explicit ByteFileReader(const char16_t* path);
    explicit ByteFileReader(const ZFile& path);
    ByteFileReader(const ByteFileReader&) = delete;
    ByteFileReader& operator=(const ByteFileReader&) = delete;
    // Closes the file if it is still open.
    ~ByteFileReader() override = default;

    // True when no unread byte remains.
    bool isEOF() const override;
    // The same as readString.
    const char16_t* readLine() override;
    void close() override;

    // EOFException when nothing remains, IOException when fewer than 4 bytes do. Every exception of the
    // reader names its file by its full path, and the system's reason when a read failed.
    std::int32_t readInt();
    std::uint8_t readByte();
    // Replaces the target's bytes with the rest of the file.
    void readAll(ByteArray& target);
    // The next line in sharedPathBuffer; null at the end of the file and for a line of 1024 or more
    // characters (which is consumed). A count the rest of the file cannot hold raises IOException.
    const char16_t* readString();

    // The integer key applies to integers, line counts and (by its low byte) the trailing block.
    void setIntKey(std::int32_t key) { intKey_ = key; }
    void setStringKey(std::uint8_t key) { stringKey_ = key; }
    std::int32_t getIntKey() const { return intKey_; }
    std::uint8_t getStringKey() const { return stringKey_; }
    // The number of unread bytes.
    std::int32_t getRemaining() const { return remaining_; }

private:
    // Fills the buffer from the file; IOException when the file gives fewer bytes.
    void readExactly(std::span<std::uint8_t> buffer);
    void skip(std::int64_t count);
    void raiseEOFWhenNothingRemains() const;
    [[noreturn]] void raiseIOException() const;

    std::int32_t intKey_ = 0;
    std::uint8_t stringKey_ = 0;
    std::int32_t remaining_ = 0;
    ZFile path_;
    std::unique_ptr<platform::files::File> file_;
};

} // namespace zolt::io
