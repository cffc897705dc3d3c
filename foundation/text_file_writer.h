// zolt::io::TextFileWriter: wide text written to a file in the Japanese multibyte encoding (code page 932),
// each line ended by a carriage return and a line feed.
#pragma once

#include "foundation/file_writer.h"
#include "foundation/zfile.h"
#include "platform/files/file_system.h"

#include <memory>
#include <string_view>

namespace zolt::io {

class TextFileWriter final : public FileWriter {
public:
    // Creates or truncates the file; zolt::excp::FileNotFoundException with the full path when it
    // cannot be opened.
    explicit TextFileWriter(const ZFile& file);
    // Closes the file if it is still open; a failure cannot be reported from here, so callers close.
    ~TextFileWriter() override = default;

    // Writes the text without a line end. A failed write raises zolt::excp::IOException.
    void write(const ZString& text) override;
    void write(const char16_t* text) override;
    // Writes the line end and flushes; zolt::excp::IOException when either fails.
    void newLine() override;
    // zolt::excp::IOException when the file could not be written out and closed.
    void close() override;

private:
    void writeBytes(std::string_view bytes);

    std::unique_ptr<platform::files::File> stream_;
};

} // namespace zolt::io
