/*
 * Stores each box instead of displaying it and answers yes/no boxes from a queue filled by
 * answerNext, oldest first. One mutex guards both lists.
 */
#include "platform/window/test/recording_message_boxes.h"

namespace platform::window::test {

int RecordingMessageBoxes::show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
                                unsigned flags) {
    const std::lock_guard lock(mutex_);
    // Copies the text, since the views may not outlive the call.
    shown_.push_back({owner, std::u16string(caption), std::u16string(text), flags});
    // A plain box leaves the queued answers for later yes/no boxes.
    if (!(flags & MB_YESNO)) {
        return IDOK;
    }
    if (answers_.empty()) {
        return IDNO;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingMessageBoxes::answerNext(int answer) {
    const std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

std::vector<ShownBox> RecordingMessageBoxes::shown() const {
    const std::lock_guard lock(mutex_);
    return shown_;
}

void RecordingMessageBoxes::clear() {
    const std::lock_guard lock(mutex_);
    shown_.clear();
    answers_.clear();
}

} // namespace platform::window::test
