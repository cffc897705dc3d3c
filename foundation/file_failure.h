// How the framework's messages name a file and tell why an operation on it failed: the path as a user
// types it, and the system's reason in Japanese.
#pragma once

#include "platform/files/file_system.h"

#include <string>
#include <string_view>

namespace zolt::io {

// The path with "/" between its names, as it is typed on this system.
std::u16string shownPath(std::u16string_view path);

// The reason in words; empty for FileError::none.
std::u16string reasonText(platform::files::FileError error);

// The shown path, then "：" and the reason when there is one.
std::u16string pathWithReason(std::u16string_view path, platform::files::FileError error);

// A message's text, then "：", the shown path and (when there is one) "：" and the reason.
std::u16string namingFile(std::u16string_view text, std::u16string_view path,
                          platform::files::FileError error = platform::files::FileError::none);

// IOException of its usual text, naming the file and the reason as namingFile does.
[[noreturn]] void raiseIOExceptionNaming(std::u16string_view path, platform::files::FileError error);

// Why the path cannot be read as a file although something of that name exists: isDirectory or
// notRegularFile; none for a regular file or a missing one.
platform::files::FileError kindError(std::u16string_view path);

} // namespace zolt::io
