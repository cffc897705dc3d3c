/*
 * Writes each item straight to the file in the order of the calls, with no tags to tell items
 * apart, so a reader must ask for the same kinds in the same order with the same keys. The
 * trailing block carries no length and has to come last.
 */
#include "foundation/byte_file_writer.h"

#include "foundation/byte_file_format.h"
#include "foundation/file_failure.h"

#include <vector>

namespace zolt::io {

ByteFileWriter::ByteFileWriter(const ZFile& path)
    : path_(path), file_(byte_file::open(path_, platform::files::OpenMode::write)) {}

void ByteFileWriter::write(const ZString& text) {
    writeString(text);
}

void ByteFileWriter::write(const char16_t* text) {
    writeString(ZString(text));
}

void ByteFileWriter::newLine() {}

void ByteFileWriter::close() {
    if (!file_) {
        return;
    }
    const bool flushed = file_->flush();
    const bool closed = file_->close();
    const auto error = file_->error();
    // The error is fetched before the file is dropped, and the file is dropped before raising, so
    // a second close does nothing.
    file_.reset();
    if (!flushed || !closed) {
        raiseIOExceptionNaming(path_.getPath(), error);
    }
}

void ByteFileWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    if (!file_) {
        raiseIOExceptionNaming(path_.getPath(), platform::files::FileError::none);
    }
    if (!file_->write(bytes)) {
        raiseIOExceptionNaming(path_.getPath(), file_->error());
    }
}

void ByteFileWriter::writeInt(std::int32_t value) {
    writeBytes(byte_file::encodeInt(value ^ intKey_));
}

void ByteFileWriter::writeByte(std::uint8_t value) {
    writeBytes(std::span(&value, 1));
}

void ByteFileWriter::writeAll(const ByteArray& bytes) {
    // Scrambles a copy, leaving the caller's bytes unchanged. A key of 0x1234 uses 0x34; 0x100 has
    // a zero low byte and changes nothing.
    std::vector<std::uint8_t> block(bytes.data(), bytes.data() + bytes.length());
    byte_file::scramble(block, byte_file::lowByte(intKey_));
    writeBytes(block);
}

void ByteFileWriter::writeString(const ZString& text) {
    if (text.empty()) {
        return;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * text.size());
    for (const ZByte& byte : text.getBytes()) {
        bytes.push_back(byte.value);
    }
    byte_file::scramble(bytes, stringKey_);
    // The count is in characters while the bytes number twice that: three characters take 4 + 6 =
    // 10 bytes.
    writeInt(text.length());
    writeBytes(bytes);
}

} // namespace zolt::io
