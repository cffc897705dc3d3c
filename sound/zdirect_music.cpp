/*
 * Creates the MIDI loader, then the performance, and starts the performance on the caller's sound
 * device. A failing step throws, and what earlier steps made stays held until the next initialise
 * or release.
 */
#include "sound/zdirect_music.h"

#include "foundation/exceptions.h"

using namespace platform::midi;

namespace zolt::sound {

namespace {

constexpr std::uint32_t PERFORMANCE_CHANNELS = 64;

} // namespace

ZDirectMusic::~ZDirectMusic() {
    releaseDirectMusic();
}

bool ZDirectMusic::initializeDirectMusic(platform::audio::SoundDevice& device) {
    releaseDirectMusic();
    if (platform::failed(midiSystem().createLoader(loader_)) || !loader_) {
        loader_.reset();
        throw excp::Exception(
            u"ZDirectMusic::initializeDirectMusic()内で、ローダーの生成ができませんでした。");
    }
    if (platform::failed(midiSystem().createPerformance(performance_)) || !performance_) {
        performance_.reset();
        throw excp::Exception(
            u"ZDirectMusic::initializeDirectMusic()内で、パフォーマンスの生成ができませんでした。");
    }
    // Compared with S_OK itself, so a success code other than S_OK also throws.
    if (performance_->initAudio(device, DMUS_APATH_DYNAMIC_STEREO, PERFORMANCE_CHANNELS, DMUS_AUDIOF_ALL) !=
        platform::S_OK) {
        throw excp::Exception(
            u"ZDirectMusic::initializeDirectMusic()内で、パフォーマンスの初期化ができませんでした。");
    }
    return true;
}

void ZDirectMusic::releaseDirectMusic() {
    // Null before the first start and after a release, which makes a repeated call harmless.
    if (performance_) {
        performance_->closeDown();
    }
    performance_.reset();
    loader_.reset();
}

} // namespace zolt::sound
