// TextureState: one user's frame, flips and alpha for a texture that several users share.
#pragma once

#include "graphics/draw/texture.h"

#include <memory>

namespace zolt::dxt::material {

class TextureState {
public:
    // An owning state deletes its texture with itself (and a texture it is bound to in its place).
    explicit TextureState(bool ownsTexture);
    TextureState(const TextureState&) = delete;
    TextureState& operator=(const TextureState&) = delete;

    // Takes the texture and copies its current flips, alpha and frame.
    void bind(Texture* texture);
    void setFlipH(bool value) { flipH_ = value; }
    void setAlpha(int value) { alpha_ = value; }
    // The frame the next apply shows; the texture's grid decides how it wraps there.
    void setFrame(int value) { frame_ = value; }
    // Moves on by step frames (to frame 0 for a negative step); true when the frame wrapped to 0.
    bool advance(int step);
    // Writes this state into the texture and returns it (null without one) for drawing at once.
    Texture* apply();

    Texture* getTexture() const { return texture_; }
    bool isFlipH() const { return flipH_; }
    bool isFlipV() const { return flipV_; }
    int getAlpha() const { return alpha_; }
    int getFrame() const { return frame_; }

private:
    bool ownsTexture_;
    bool flipH_ = false;
    bool flipV_ = false;
    int alpha_ = 255;
    int frame_ = 0;
    Texture* texture_ = nullptr;
    std::unique_ptr<Texture> owned_;
};

} // namespace zolt::dxt::material
