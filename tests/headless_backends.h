// The test backends in place of the message boxes, the sound and MIDI devices and the text service,
// installed for the object's lifetime: for runs of the game's loaders and scenes without a desktop.
#pragma once

#include "platform/audio/test/offline_audio.h"
#include "platform/backend.h"
#include "platform/midi/test/scripted_midi.h"
#include "platform/text/test/recording_text_service.h"
#include "platform/window/test/recording_message_boxes.h"

namespace vesk::testing {

struct HeadlessBackends {
    platform::window::test::RecordingMessageBoxes boxes;
    platform::audio::test::OfflineAudio audio;
    platform::midi::test::ScriptedMidi midi;
    platform::text::test::RecordingTextService text;
    platform::ScopedBackend<platform::window::MessageBoxService> installedBoxes{boxes};
    platform::ScopedBackend<platform::audio::AudioSystem> installedAudio{audio};
    platform::ScopedBackend<platform::midi::MidiSystem> installedMidi{midi};
    platform::ScopedBackend<platform::text::TextService> installedText{text};
};

} // namespace vesk::testing
