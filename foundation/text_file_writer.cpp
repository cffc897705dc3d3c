/*
 * Turns UTF-16 text into code page 932 bytes and sends them to a text-mode stream that the
 * constructor opens and the object owns. Both write overloads and newLine pass through writeBytes,
 * where a failed write becomes an IOException. After close the stream is gone, so a later write
 * raises the same exception.
 */
#include "foundation/text_file_writer.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "platform/files/cp932.h"

namespace zolt::io {
namespace {

std::unique_ptr<platform::files::File> openForWriting(const ZFile& file) {
    platform::files::FileError error = platform::files::FileError::none;
    auto stream = platform::files::fileSystem().open(file.getPath(), platform::files::OpenMode::write,
                                                     platform::files::Translation::text, &error);
    if (!stream) {
        throw excp::FileNotFoundException(pathWithReason(file.getPath(), error).c_str());
    }
    return stream;
}

} // namespace

TextFileWriter::TextFileWriter(const ZFile& file) : stream_(openForWriting(file)) {}

void TextFileWriter::write(const ZString& text) {
    writeBytes(platform::files::toCp932(text));
}

void TextFileWriter::write(const char16_t* text) {
    if (text != nullptr) {
        writeBytes(platform::files::toCp932(text));
    }
}

void TextFileWriter::newLine() {
    writeBytes("\n");
    // writeBytes has already thrown if there is no stream, so the pointer holds one here.
    if (!stream_->flush()) {
        throw excp::IOException();
    }
}

void TextFileWriter::close() {
    if (!stream_) {
        return;
    }
    const bool closed = stream_->close();
    // Dropped before the result is examined, so a second close returns quietly even when the first
    // one threw.
    stream_.reset();
    if (!closed) {
        throw excp::IOException();
    }
}

void TextFileWriter::writeBytes(std::string_view bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    if (!stream_ || !stream_->write(data)) {
        throw excp::IOException();
    }
}

} // namespace zolt::io
