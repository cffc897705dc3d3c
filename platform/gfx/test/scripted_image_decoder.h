// The graphics test backend's image decoder: hands out images the test queued, otherwise decodes
// with the real decoder; fails when the script says so.
#pragma once

#include "platform/gfx/image_decoder.h"
#include "platform/gfx/test/gfx_script.h"

#include <deque>

namespace platform::gfx::test {

class ScriptedImageDecoder final : public ImageDecoder {
public:
    explicit ScriptedImageDecoder(GfxScript& script) : script_(script) {}

    Result decode(std::span<const std::byte> file, Image& image) override;
    // The size of the image queued first (which stays queued), else the real decoder's measure; never
    // a scripted failure.
    Result measure(std::span<const std::byte> file, ImageSize& size) override;
    void queueImage(Image image) { queued_.push_back(std::move(image)); }

private:
    GfxScript& script_;
    std::deque<Image> queued_;
};

} // namespace platform::gfx::test
