// Message boxes: error, information and yes/no boxes with a caption and a text, owned by a window.
#pragma once

#include "platform/backend.h"

#include <string_view>

namespace platform::window {

class Window;
using WindowHandle = Window*;

// Flags and answers of a message box, with the values the framework names.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows one box and blocks the calling thread until it is answered. Safe from any thread.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Returns IDOK for a plain box, IDYES or IDNO for a yes/no box.
    virtual int show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
                     unsigned flags) = 0;
};

} // namespace platform::window

template <>
platform::window::MessageBoxService& platform::Backend<platform::window::MessageBoxService>::real();

namespace platform::window {

inline MessageBoxService& messageBoxes() {
    return Backend<MessageBoxService>::get();
}

// The box written to standard error when no display can show one: it answers its default
// (IDOK, or IDNO for a yes/no box).
class StderrMessageBoxes final : public MessageBoxService {
public:
    int show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
             unsigned flags) override;
};

} // namespace platform::window
