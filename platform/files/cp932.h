// Code page 932, the Japanese multibyte encoding of the framework's text files, to and from UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace platform::files {

// Each byte that starts no valid character (and an incomplete character at the end) becomes U+FFFD.
std::u16string fromCp932(std::string_view bytes);
// A character that code page 932 cannot hold becomes "?".
std::string toCp932(std::u16string_view text);

} // namespace platform::files
