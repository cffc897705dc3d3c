/*
 * Sends each kind of box through show, which adds the task-modal flag, turns null texts into empty
 * ones and takes the owner window from the singleton. The owner is atomic, so one thread may open
 * a box while another changes it.
 */
#include "foundation/zmessage_box.h"

#include <string_view>

namespace zolt::util {

using namespace platform::window;

namespace {

std::u16string_view textOf(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

} // namespace

int ZMessageBox::show(const char16_t* caption, const char16_t* text, unsigned flags) {
    return messageBoxes().show(getInstance()->owner_.load(), textOf(caption), textOf(text),
                               MB_TASKMODAL | flags);
}

int ZMessageBox::error(const char16_t* caption, const char16_t* text) {
    return show(caption, text, MB_ICONERROR);
}

int ZMessageBox::error(const char16_t* text) {
    return error(u"エラー", text);
}

int ZMessageBox::confirm(const char16_t* caption, const char16_t* text) {
    return show(caption, text, MB_ICONQUESTION | MB_YESNO) == IDYES ? IDYES : IDNO;
}

int ZMessageBox::info(const char16_t* text) {
    return show(u"表示", text, MB_ICONINFORMATION);
}

void ZMessageBox::padNotFound() {
    show(u"パッド検出", u"パッドが見つかりませんでした。", MB_ICONWARNING);
}

void ZMessageBox::setOwner(WindowHandle owner) {
    getInstance()->owner_ = owner;
}

void ZMessageBox::forgetOwner(WindowHandle going) {
    // Compares and clears in one step, so a newer owner set meanwhile by another thread is not
    // wiped out.
    getInstance()->owner_.compare_exchange_strong(going, nullptr);
}

} // namespace zolt::util
