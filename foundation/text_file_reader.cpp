#include "foundation/text_file_reader.h"

#include "platform/files/cp932.h"

#include <algorithm>

namespace zolt::io {

char16_t lineBuffer[lineBufferSize];

namespace {

constexpr std::size_t maxLineCharacters = lineBufferSize - 1;
// A character takes at most two bytes and each byte gives at most one character, so this many bytes
// always hold the characters a line can keep.
constexpr std::size_t maxLineBytes = 2 * maxLineCharacters;

std::unique_ptr<platform::files::File> openForReading(const ZFile& file) {
    return platform::files::fileSystem().open(file.getPath(), platform::files::OpenMode::read,
                                              platform::files::Translation::text, nullptr);
}

} // namespace

TextFileReader::TextFileReader(const char16_t* path) : TextFileReader(ZFile(path)) {}

TextFileReader::TextFileReader(const ZFile& file) : stream_(openForReading(file)) {}

bool TextFileReader::isEOF() const {
    return ended_ || !stream_;
}

const char16_t* TextFileReader::readLine() {
    if (isEOF()) {
        return nullptr;
    }
    std::string bytes;
    bool lineEnded = takeLineBytes(bytes);
    while (!lineEnded && fill()) {
        lineEnded = takeLineBytes(bytes);
    }
    const std::u16string text = platform::files::fromCp932(bytes);
    const std::size_t length = std::min(text.size(), maxLineCharacters);
    std::copy_n(text.begin(), length, lineBuffer);
    lineBuffer[length] = u'\0';
    return lineBuffer;
}

bool TextFileReader::takeLineBytes(std::string& line) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(filled_);
    const auto lineFeed = std::find(begin, end, std::uint8_t{'\n'});
    const auto room = static_cast<std::ptrdiff_t>(maxLineBytes - std::min(line.size(), maxLineBytes));
    line.append(begin, begin + std::min(lineFeed - begin, room));
    const bool found = lineFeed != end;
    position_ = static_cast<std::size_t>((found ? lineFeed + 1 : end) - buffer_.begin());
    return found;
}

// A failed read ends the file like its end does, so that a loop until isEOF always ends.
bool TextFileReader::fill() {
    const auto count = stream_->read(buffer_);
    position_ = 0;
    filled_ = count.value_or(0);
    ended_ = filled_ == 0;
    return !ended_;
}

void TextFileReader::close() {
    if (stream_) {
        stream_->close();
        stream_.reset();
    }
}

} // namespace zolt::io
