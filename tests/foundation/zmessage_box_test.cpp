/*
 * Checks what ZMessageBox passes to the platform's message box service and how it maps the answer
 * to confirm. The fixture installs a recording service, so a test reads back caption, text, flags
 * and owner from its records. ZMessageBox is used through static calls on a shared instance, which
 * is released after each test so that the next one starts anew.
 */
#include "foundation/zmessage_box.h"

#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

using namespace platform::window;
using zolt::util::ZMessageBox;

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the recorder is still installed here.
    void TearDown() override { ZMessageBox::releaseInstance(); }

    test::RecordingMessageBoxes boxes;
    // Declared after boxes, so it is destroyed first and its reference stays valid.
    platform::ScopedBackend<MessageBoxService> installed{boxes};
};

struct BoxCase {
    const char* name;
    void (*show)();
    const char16_t* caption;
    const char16_t* text;
    unsigned flags;
};

const BoxCase boxCases[] = {
    {"error with caption", [] { ZMessageBox::error(u"SoundManager::getSE()", u"理由"); },
     u"SoundManager::getSE()", u"理由", MB_TASKMODAL | MB_ICONERROR},
    {"error", [] { ZMessageBox::error(u"理由"); }, u"エラー", u"理由", MB_TASKMODAL | MB_ICONERROR},
    {"info", [] { ZMessageBox::info(u"シーンがありません"); }, u"表示", u"シーンがありません",
     MB_TASKMODAL | MB_ICONINFORMATION},
    {"confirm", [] { ZMessageBox::confirm(u"終了確認", u"終了しますか？"); }, u"終了確認", u"終了しますか？",
     MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO},
    {"pad", [] { ZMessageBox::padNotFound(); }, u"パッド検出", u"パッドが見つかりませんでした。",
     MB_TASKMODAL | MB_ICONWARNING},
};

TEST_F(MessageBoxes, EachKindShowsItsCaptionTextAndFlags) {
    for (const BoxCase& c : boxCases) {
        boxes.clear();
        c.show();
        const auto shown = boxes.shown();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].caption, c.caption) << c.name;
        EXPECT_EQ(shown[0].text, c.text) << c.name;
        EXPECT_EQ(shown[0].flags, c.flags) << c.name;
    }
}

TEST_F(MessageBoxes, BoxesBeforeTheWindowExistHaveNoOwner) {
    ZMessageBox::error(u"x");
    EXPECT_EQ(boxes.shown().at(0).owner, nullptr);
    // A made-up handle: the test only compares it and needs no window.
    const auto window = reinterpret_cast<WindowHandle>(0x1234);
    ZMessageBox::setOwner(window);
    ZMessageBox::error(u"y");
    EXPECT_EQ(boxes.shown().at(1).owner, window);
}

TEST_F(MessageBoxes, ConfirmIsYesOnlyForYes) {
    boxes.answerNext(IDYES);
    boxes.answerNext(IDNO);
    // Neither IDYES nor IDNO; the third confirm must turn it into IDNO.
    boxes.answerNext(2);
    EXPECT_EQ(ZMessageBox::confirm(u"c", u"t"), IDYES);
    EXPECT_EQ(ZMessageBox::confirm(u"c", u"t"), IDNO);
    EXPECT_EQ(ZMessageBox::confirm(u"c", u"t"), IDNO);
}

} // namespace
