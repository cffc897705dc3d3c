// Test backend for message boxes: records every box and answers yes/no boxes from a script.
#pragma once

#include "platform/window/message_box.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform::window::test {

struct ShownBox {
    WindowHandle owner;
    std::u16string caption;
    std::u16string text;
    unsigned flags;
};

class RecordingMessageBoxes final : public MessageBoxService {
public:
    int show(WindowHandle owner, std::u16string_view caption, std::u16string_view text,
             unsigned flags) override;

    // Answers for the next yes/no boxes, in order; once they run out, a yes/no box answers IDNO.
    void answerNext(int answer);
    std::vector<ShownBox> shown() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<ShownBox> shown_;
    std::deque<int> answers_;
};

} // namespace platform::window::test
