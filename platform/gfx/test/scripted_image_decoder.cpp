/*
 * Serves measure and decode from one first-in, first-out queue, so measuring a file and then
 * decoding it gives the size and pixels of the same image.
 */
#include "platform/gfx/test/scripted_image_decoder.h"

namespace platform::gfx::test {

Result ScriptedImageDecoder::decode(std::span<const std::byte> file, Image& image) {
    script_.record("decodeImage", {static_cast<std::int64_t>(file.size())});
    // This check comes before the queue is touched, so a scripted failure leaves the queued image
    // for a later decode.
    if (const Result scripted = script_.check(GfxOperation::decodeImage); failed(scripted)) {
        return scripted;
    }
    if (queued_.empty()) {
        return Backend<ImageDecoder>::real().decode(file, image);
    }
    image = std::move(queued_.front());
    queued_.pop_front();
    return D3D_OK;
}

// Scripted failures are left to the decode that follows, which uses them up.
Result ScriptedImageDecoder::measure(std::span<const std::byte> file, ImageSize& size) {
    if (queued_.empty()) {
        return Backend<ImageDecoder>::real().measure(file, size);
    }
    size = {queued_.front().width, queued_.front().height};
    return D3D_OK;
}

} // namespace platform::gfx::test
