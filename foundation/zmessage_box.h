// zolt::util::ZMessageBox: the task-modal error, information and yes/no boxes of the whole framework.
#pragma once

#include "foundation/global_object.h"
#include "platform/window/message_box.h"

#include <atomic>

namespace zolt::util {

class ZMessageBox : public manager::Singleton<ZMessageBox> {
    friend class manager::Singleton<ZMessageBox>;

public:
    static int error(const char16_t* caption, const char16_t* text);
    // Captioned "エラー".
    static int error(const char16_t* text);
    // IDYES when Yes was chosen, otherwise IDNO.
    static int confirm(const char16_t* caption, const char16_t* text);
    // Captioned "表示".
    static int info(const char16_t* text);
    static void padNotFound();

    // The window that owns the boxes; set once when the window is created.
    static void setOwner(platform::window::WindowHandle owner);
    // Clears the owner when it is that window (which is going).
    static void forgetOwner(platform::window::WindowHandle going);
    platform::window::WindowHandle getOwner() const { return owner_.load(); }

private:
    ZMessageBox() = default;
    static int show(const char16_t* caption, const char16_t* text, unsigned flags);

    // Boxes are shown from the close dialog's thread too.
    std::atomic<platform::window::WindowHandle> owner_{nullptr};
};

} // namespace zolt::util
