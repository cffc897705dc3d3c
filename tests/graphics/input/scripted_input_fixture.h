// A fixture with the scripted input backend and recorded message boxes installed.
#pragma once

#include "foundation/zmessage_box.h"
#include "platform/input/test/scripted_input.h"
#include "platform/window/test/recording_message_boxes.h"

#include <gtest/gtest.h>

namespace zolt::dxt::event {

using platform::input::test::Operation;

// A set-up step made to fail, and the text it is reported with.
struct SetupFailure {
    Operation operation;
    platform::input::Result result;
    const char16_t* text;
};

class ScriptedInputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(script.createDirectInput(input), platform::input::DI_OK);
        script.clearCalls();
    }
    void TearDown() override { util::ZMessageBox::releaseInstance(); }

    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.shown()) {
            texts.push_back(box.caption + u"|" + box.text);
        }
        return texts;
    }

    platform::input::test::ScriptedInput script;
    platform::window::test::RecordingMessageBoxes boxes;
    platform::ScopedBackend<platform::input::InputService> scriptedInput{script};
    platform::ScopedBackend<platform::window::MessageBoxService> recordedBoxes{boxes};
    std::unique_ptr<platform::input::DirectInput> input;
    platform::window::WindowHandle window = nullptr;
};

} // namespace zolt::dxt::event
