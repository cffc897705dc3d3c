// zolt::io::TextFileReader: a text file in the Japanese multibyte encoding (code page 932) read as wide
// lines of at most 1023 characters.
#pragma once

#include "foundation/file_reader.h"
#include "foundation/zfile.h"
#include "platform/files/file_system.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zolt::io {

inline constexpr int lineBufferSize = 1024;
// Every line a text reader reads; valid until any text reader reads the next line. Main thread only.
extern char16_t lineBuffer[lineBufferSize];

class TextFileReader final : public FileReader {
public:
    // A file that cannot be opened reads as one at its end; callers test ZFile::exists first.
    explicit TextFileReader(const char16_t* path);
    explicit TextFileReader(const ZFile& file);
    ~TextFileReader() override = default;

    // True once a read has reached the end of the file or failed, and after close.
    bool isEOF() const override;
    // The text up to the next line feed (consumed, not stored) or the end of the file. Of a longer line
    // the first 1023 characters are returned and the rest is skipped; invalid bytes read as U+FFFD.
    // Null once isEOF is true.
    const char16_t* readLine() override;
    void close() override;

private:
    bool fill();
    // Appends the bytes up to the next line feed to line, up to a limit; true when the line feed was found.
    bool takeLineBytes(std::string& line);

    std::unique_ptr<platform::files::File> stream_;
    std::array<std::uint8_t, 4096> buffer_{};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

} // namespace zolt::io
