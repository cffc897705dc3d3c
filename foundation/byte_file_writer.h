// zolt::io::ByteFileWriter: writes a byte file's keyed integers, single bytes, length-prefixed UTF-16
// lines and trailing block.
#pragma once

#include "foundation/byte_array.h"
#include "foundation/file_writer.h"
#include "foundation/zfile.h"
#include "platform/files/file_system.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zolt::io {

// Every write that the file does not take whole, and a close that cannot hand the bytes over, raises
// IOException naming the file by its full path, with the system's reason.
class ByteFileWriter : public FileWriter {
public:
    // Creates or truncates the file; FileNotFoundException with the full path when it cannot be opened.
    explicit ByteFileWriter(const ZFile& path);
    ByteFileWriter(const ByteFileWriter&) = delete;
    ByteFileWriter& operator=(const ByteFileWriter&) = delete;
    // Closes the file if it is still open; a failure there is lost, so callers that care close first.
    ~ByteFileWriter() override = default;

    // The same as writeString.
    void write(const ZString& text) override;
    void write(const char16_t* text) override;
    // Lines need no separator: does nothing.
    void newLine() override;
    void close() override;

    // The text as one line: its character count (keyed with the integer key) and its UTF-16LE bytes
    // (keyed with the line key). An empty text writes nothing at all.
    void writeString(const ZString& text);
    void writeInt(std::int32_t value);
    void writeByte(std::uint8_t value);
    // The bytes as the trailing block, each XORed with the low byte of a non-zero integer key.
    void writeAll(const ByteArray& bytes);

    void setIntKey(std::int32_t key) { intKey_ = key; }
    void setStringKey(std::uint8_t key) { stringKey_ = key; }
    std::int32_t getIntKey() const { return intKey_; }
    std::uint8_t getStringKey() const { return stringKey_; }

private:
    void writeBytes(std::span<const std::uint8_t> bytes);

    std::int32_t intKey_ = 0;
    std::uint8_t stringKey_ = 0;
    ZFile path_;
    std::unique_ptr<platform::files::File> file_;
};

} // namespace zolt::io
