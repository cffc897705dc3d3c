/*
 * Creates sound buffers that play through one shared mixer, and plugs extra streams into it. Calls
 * that set the level or make a buffer first ask the script, so a scripted failure returns before
 * any argument is checked or state changed. Buffers share ownership of the mixer, and primary
 * buffers also share the settings, so a level set later reaches those already created. Connecting
 * a stream does not consult the script.
 */
#include "platform/audio/mixer_device.h"

namespace platform::audio {
namespace {

// The buffer description of the first DirectSound versions, still accepted.
constexpr std::uint32_t SHORT_DESCRIPTION_SIZE = 20;

class MixerStreamConnection final : public StreamConnection {
public:
    // The mixer is shared but the stream is only referenced, so the stream must outlive this
    // connection.
    MixerStreamConnection(std::shared_ptr<Mixer> mixer, MixStream& stream)
        : mixer_(std::move(mixer)), stream_(stream) {
        const auto guard = mixer_->lockStreams();
        mixer_->addStream(stream_);
    }
    ~MixerStreamConnection() override {
        const auto guard = mixer_->lockStreams();
        mixer_->removeStream(stream_);
    }

private:
    const std::shared_ptr<Mixer> mixer_;
    MixStream& stream_;
};

} // namespace

MixerDevice::MixerDevice(std::shared_ptr<Mixer> mixer, std::shared_ptr<AudioCallScript> script,
                         std::shared_ptr<void> output)
    : mixer_(std::move(mixer)), script_(std::move(script)), output_(std::move(output)) {}

MixerDevice::~MixerDevice() {
    output_.reset();
}

HResult MixerDevice::setCooperativeLevel(window::Window*, std::uint32_t level) {
    if (auto failure = enterCall(script_.get(), AudioCall::SetCooperativeLevel)) {
        return *failure;
    }
    // The test takes the levels as one contiguous range. The window plays no part.
    if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) {
        return DSERR_INVALIDPARAM;
    }
    const auto guard = mixer_->lock();
    settings_->cooperativeLevel = level;
    return DS_OK;
}

HResult MixerDevice::createSoundBuffer(const BufferDescription& description,
                                       std::unique_ptr<SoundBuffer>& buffer) {
    if (auto failure = enterCall(script_.get(), AudioCall::CreateSoundBuffer)) {
        return *failure;
    }
    if (description.size != BUFFER_DESCRIPTION_SIZE && description.size != SHORT_DESCRIPTION_SIZE) {
        return DSERR_INVALIDPARAM;
    }
    if (!(description.flags & DSBCAPS_PRIMARYBUFFER)) {
        return createSecondaryBuffer(description, buffer);
    }
    // A primary buffer's format lives in the shared settings, so a description that brings a size
    // or a format is refused.
    if (description.bufferBytes != 0 || description.format) {
        return DSERR_INVALIDPARAM;
    }
    buffer = std::make_unique<PrimaryBuffer>(mixer_, settings_, script_);
    return DS_OK;
}

HResult MixerDevice::createSecondaryBuffer(const BufferDescription& description,
                                           std::unique_ptr<SoundBuffer>& buffer) {
    // The null test has to come first because the format is dereferenced below.
    if (!description.format || description.bufferBytes < DSBSIZE_MIN ||
        description.bufferBytes > DSBSIZE_MAX) {
        return DSERR_INVALIDPARAM;
    }
    if (!isPlayableFormat(*description.format)) {
        return DSERR_BADFORMAT;
    }
    // The samples sit in their own shared object so that duplicates can play the same memory.
    auto memory = std::make_shared<SampleMemory>(*description.format, description.bufferBytes);
    buffer = std::make_unique<MixerBuffer>(mixer_, std::move(memory), description.flags, script_);
    return DS_OK;
}

HResult MixerDevice::duplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& duplicate) {
    if (auto failure = enterCall(script_.get(), AudioCall::DuplicateSoundBuffer)) {
        return *failure;
    }
    // The cast yields null for a primary buffer, which has no sample memory to share; the output
    // pointer is then left as it was.
    auto* secondary = dynamic_cast<MixerBuffer*>(&original);
    if (!secondary) {
        return DSERR_INVALIDCALL;
    }
    duplicate = secondary->duplicate();
    return DS_OK;
}

std::unique_ptr<StreamConnection> MixerDevice::connectStream(MixStream& stream) {
    return std::make_unique<MixerStreamConnection>(mixer_, stream);
}

} // namespace platform::audio
