/*
 * Fades a picture by drawing it at full strength and laying a stretched black texel of varying
 * opacity over it. create() must succeed before draw(), which uses both textures. Each update()
 * moves one counter through the states in their declared order, and draw() derives the cover's
 * opacity from state and counter without changing them.
 */
#include "tests/e2e/stand_in/logo_show.h"

#include "platform/gfx/image_loading.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace e2e::standin {

namespace {

using namespace platform::gfx;

constexpr int step = 5;
constexpr int fadeEnd = 255;
constexpr int holdEnd = 300;

// A file that cannot be opened gives an empty vector, as an empty file does, so create() reports
// both as unreadable.
std::vector<std::byte> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::byte> contents(bytes.size());
    std::memcpy(contents.data(), bytes.data(), bytes.size());
    return contents;
}

Result createBlack(Device& device, std::unique_ptr<Texture>& texture) {
    if (const Result result = device.createTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture);
        failed(result)) {
        return result;
    }
    LockedRect locked;
    if (const Result result = texture->lockRect(0, locked, nullptr, 0); failed(result)) {
        return result;
    }
    const std::uint32_t black = 0xFF000000;
    std::memcpy(locked.bits, &black, sizeof black);
    return texture->unlockRect(0);
}

} // namespace

bool LogoShow::create(Device& device, const std::string& picturePath, std::string& error) {
    const std::vector<std::byte> file = readFile(picturePath);
    if (file.empty()) {
        error = "cannot read " + picturePath;
        return false;
    }
    if (failed(createTextureFromFileInMemory(device, file, D3DPOOL_MANAGED, 0, picture_))) {
        error = "cannot decode " + picturePath;
        return false;
    }
    SurfaceDesc desc;
    picture_->getLevelDesc(0, desc);
    // The floor of 1 keeps draw() from dividing by zero.
    pictureWidth_ = static_cast<float>(std::max<std::uint32_t>(desc.width, 1));
    pictureHeight_ = static_cast<float>(std::max<std::uint32_t>(desc.height, 1));
    if (failed(createBlack(device, black_))) {
        error = "cannot make the fade texture";
        return false;
    }
    return true;
}

void LogoShow::update() {
    if (state_ == State::done) {
        return;
    }
    counter_ += step;
    const int end = state_ == State::holding ? holdEnd : fadeEnd;
    // The comparison is strict, so a fade still shows counter 255 and moves on at 260, its 52nd
    // update; the hold moves on at 305, its 61st.
    if (counter_ > end) {
        // Relies on the order of the enumerators; done has returned above, so the increment cannot
        // run past it.
        state_ = static_cast<State>(static_cast<int>(state_) + 1);
        counter_ = 0;
    }
}

int LogoShow::coverAlpha() const {
    switch (state_) {
    case State::fadingIn:
        // At counter 0 the cover is 255, fully black; at 100 it is 155; at 255 it is gone.
        return std::clamp(fadeEnd - counter_, 0, 255);
    case State::holding:
        return 0;
    case State::fadingOut:
        return std::clamp(counter_, 0, 255);
    case State::done:
        return 255;
    }
    return 255;
}

void LogoShow::draw(Sprite& sprite, float width, float height) {
    sprite.begin();
    const Vector2 pictureScale{width / pictureWidth_, height / pictureHeight_};
    sprite.draw(picture_.get(), nullptr, &pictureScale, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
    const std::uint32_t alpha = static_cast<std::uint32_t>(coverAlpha());
    if (alpha > 0) {
        const Vector2 coverScale{width, height};
        // White keeps the texel's own colour and the top byte scales its opacity: alpha 155 gives
        // 0x9BFFFFFF.
        sprite.draw(black_.get(), nullptr, &coverScale, nullptr, 0.0f, nullptr, alpha << 24 | 0xFFFFFF);
    }
    sprite.end();
}

} // namespace e2e::standin
