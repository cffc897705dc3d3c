// The SDL renderer of a device, shared with every resource the device made so that they can tell
// whether it still exists: it goes with the device, or with its window if that goes first.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform::gfx::sdl {

class RendererOwner {
public:
    explicit RendererOwner(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RendererOwner() { destroy(); }
    RendererOwner(const RendererOwner&) = delete;
    RendererOwner& operator=(const RendererOwner&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    bool alive() const { return renderer_ != nullptr; }
    // Destroys the renderer and with it every texture it made.
    void destroy() {
        if (renderer_) {
            // The software renderer leaks its target's state when destroyed while drawing into one.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }

private:
    SDL_Renderer* renderer_;
};

using SharedRenderer = std::shared_ptr<RendererOwner>;

// An SDL texture of a shared renderer, destroyed with its owner unless the renderer went first.
class OwnedSdlTexture {
public:
    OwnedSdlTexture(SharedRenderer renderer, SDL_Texture* texture)
        : renderer_(std::move(renderer)), texture_(texture) {}
    ~OwnedSdlTexture() { reset(); }
    OwnedSdlTexture(const OwnedSdlTexture&) = delete;
    OwnedSdlTexture& operator=(const OwnedSdlTexture&) = delete;

    SDL_Texture* get() const { return renderer_->alive() ? texture_ : nullptr; }
    void reset(SDL_Texture* texture = nullptr) {
        if (texture_ && renderer_->alive()) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = texture;
    }

private:
    SharedRenderer renderer_;
    SDL_Texture* texture_;
};

} // namespace platform::gfx::sdl
