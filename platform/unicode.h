// Conversions between the framework's UTF-16 text and the UTF-8 that Linux and its libraries speak.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Unpaired surrogates and invalid bytes become U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

} // namespace platform
