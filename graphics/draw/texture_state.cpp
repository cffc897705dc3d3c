/*
 * Keeps one user's own frame, flips and alpha for a shared texture: bind copies them in, advance
 * moves the frame, and apply writes them back just before drawing.
 */
#include "graphics/draw/texture_state.h"

#include <algorithm>

namespace zolt::dxt::material {

TextureState::TextureState(bool ownsTexture) : ownsTexture_(ownsTexture) {}

void TextureState::bind(Texture* texture) {
    // Resetting to the pointer already owned would delete the texture still in use.
    if (ownsTexture_ && texture != owned_.get()) {
        owned_.reset(texture);
    }
    texture_ = texture;
    if (texture) {
        flipH_ = texture->isFlipH();
        flipV_ = texture->isFlipV();
        alpha_ = texture->getAlpha();
        frame_ = texture->getFrame();
    }
}

bool TextureState::advance(int step) {
    const long long next = step < 0 ? 0 : static_cast<long long>(frame_) + step;
    const int frameCount = texture_ ? texture_->getFrameCount() : -1;
    // Wrapping drops the remainder: frame 2 plus step 5 of 4 frames gives 0, not 3.
    const bool wrapped = next >= frameCount;
    frame_ = wrapped ? 0 : static_cast<int>(next);
    return wrapped;
}

Texture* TextureState::apply() {
    if (!texture_) {
        return nullptr;
    }
    texture_->setFlip(flipH_, false);
    texture_->setFlip(flipV_, true);
    texture_->setAlpha(std::clamp(alpha_, 0, 255));
    // The negative step rewinds to frame 0, so the next call counts from there and not from
    // another user's frame.
    texture_->advanceFrame(-1);
    texture_->advanceFrame(frame_);
    return texture_;
}

} // namespace zolt::dxt::material
