// The lexical full path of a name: joined to the working directory and with "." and ".." taken by their
// text, as the file system the framework was written for resolves names, whether or not they exist.
#pragma once

#include <string>
#include <string_view>

namespace platform::files {

// Both "\" and "/" separate names; the result is "\"-separated and keeps one trailing separator when the
// name ends with one. ".." above the root stays at the root; an empty name gives an empty path.
std::u16string lexicalFullPath(std::u16string_view name, std::u16string_view workingDirectory);

bool isPathSeparator(char16_t c);

} // namespace platform::files
