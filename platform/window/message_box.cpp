/*
 * Writes a box as one line to standard error and answers at once, without waiting for anyone.
 */
#include "platform/window/message_box.h"

#include "platform/unicode.h"

#include <cstdio>
#include <mutex>

namespace platform::window {

int StderrMessageBoxes::show(WindowHandle, std::u16string_view caption, std::u16string_view text,
                             unsigned flags) {
    // Static, so that separate temporary instances still share one lock.
    static std::mutex output;
    const std::lock_guard lock(output);
    std::fprintf(stderr, "[%s] %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    return (flags & MB_YESNO) ? IDNO : IDOK;
}

} // namespace platform::window
