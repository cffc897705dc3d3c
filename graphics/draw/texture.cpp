/*
 * Keeps a device image together with a quad of four vertices, and works out which part of the
 * image the quad shows. Creating methods empty the texture, set the image and its size and build
 * the quad; if a step fails, the texture is emptied again and the exception passes on. A grid can
 * be laid only after the image size is known. Later changes of frame, flip or alpha alter just the
 * stored state; they reach the vertices and the vertex buffer when prepareQuad runs again.
 */
#include "graphics/draw/texture.h"

#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/zfile.h"
#include "graphics/draw/packed_image.h"
#include "platform/gfx/image_loading.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace zolt::dxt::material {
namespace gfx = platform::gfx;

namespace {

constexpr float radiansPerDegree = 0.017453292f;
constexpr std::uint32_t vertexBufferLength = 4 * sizeof(gfx::QuadVertex);

std::uint32_t colourKeyOf(int r, int g, int b, int a) {
    // Keeps the low byte, so 256 becomes 0 and -1 becomes 255 instead of spilling into the
    // neighbouring channels.
    auto byte = [](int value) { return static_cast<std::uint32_t>(value) & 0xFFu; };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

void requireExistingFile(const char16_t* path) {
    if (!path || !io::ZFile(path).exists()) {
        throw excp::FileNotFoundException(path ? io::shownPath(path).c_str() : nullptr);
    }
}

// Runs a creating step; on any failure the texture is emptied before the failure passes on.
template <class Step> void emptiedOnFailure(Texture& texture, Step step) {
    try {
        step();
    } catch (...) {
        // Clears whatever the step had already stored, such as a size or a quad without an image;
        // the bare throw then passes on the original exception.
        texture.release();
        throw;
    }
}

} // namespace

Texture::Texture() {
    initialize();
}

// The delegated constructor has finished by the time load runs, so the destructor still cleans up
// when load raises.
Texture::Texture(gfx::Device& device) : Texture() {
    load(u"image/map.zsf", device);
}

Texture::~Texture() = default;

void Texture::initialize() {
    flipH_ = flipV_ = false;
    alpha_ = 255;
    imageWidth_ = imageHeight_ = frame_ = cellWidth_ = cellHeight_ = 0;
    cellColumn_ = cellRow_ = columns_ = rows_ = 0;
    // -1 marks a texture without a grid; getSourceRect and advanceFrame test for it.
    frameCount_ = -1;
    vertices_.fill(gfx::QuadVertex{0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f});
}

void Texture::release() {
    vertexBuffer_.reset();
    // Gives up this object's hold only; an image shared with another texture lives on there.
    texture_.reset();
    initialize();
}

bool Texture::load(const char16_t* path, gfx::Device& device, int r, int g, int b, int a) {
    // Checked before the release, so a missing file leaves the present contents in place.
    requireExistingFile(path);
    release();
    emptiedOnFailure(*this, [&] { loadImage(path, device, colourKeyOf(r, g, b, a)); });
    return true;
}

bool Texture::loadDivided(const char16_t* path, gfx::Device& device, int cellWidth, int cellHeight,
                          int frameCount, int r, int g, int b, int a) {
    load(path, device, r, g, b, a);
    divide(cellWidth, cellHeight, frameCount == 0 ? 1 : frameCount);
    return true;
}

bool Texture::loadDividedAll(const char16_t* path, gfx::Device& device, int cellWidth, int cellHeight, int r,
                             int g, int b, int a) {
    load(path, device, r, g, b, a);
    // The largest int stands for all cells, as divide cuts the count down to what the grid holds.
    divide(cellWidth, cellHeight, std::numeric_limits<int>::max());
    return true;
}

// Takes the top left pixel as the key. The probe is a separate texture, so the caller's own is
// untouched, and the file is loaded a second time for real use.
std::uint32_t Texture::getSeeThroughColor(gfx::Device& device, const char16_t* path) {
    Texture probe;
    probe.load(path, device);
    std::uint32_t colour = 0;
    // A read-only lock: a discarding one would not promise the image's contents.
    probe.visitRows(gfx::D3DLOCK_READONLY, [&](std::uint32_t* row, int y) {
        if (y == 0) {
            colour = row[0];
        }
    });
    return colour;
}

bool Texture::readAutoSeeThrough(const char16_t* path, gfx::Device& device) {
    const std::uint32_t key = getSeeThroughColor(device, path);
    // The key is packed as ARGB but load takes alpha last: 0xFF00FF00 is passed as 0, 255, 0, 255
    // and packed again to the same value.
    return load(path, device, key >> 16 & 0xFF, key >> 8 & 0xFF, key & 0xFF, key >> 24);
}

bool Texture::readAutoSeeThrough(const char16_t* path, gfx::Device& device, int cellWidth, int cellHeight,
                                 int frameCount) {
    const std::uint32_t key = getSeeThroughColor(device, path);
    return loadDivided(path, device, cellWidth, cellHeight, frameCount, key >> 16 & 0xFF, key >> 8 & 0xFF,
                       key & 0xFF, key >> 24);
}

void Texture::createSolid(gfx::Device& device, int width, int height, std::uint32_t argb) {
    release();
    // Must follow the release, which resets alpha to 255, and precede createBlank, whose quad
    // takes it over. For 0x80FF0000 it is 128.
    alpha_ = static_cast<int>(argb >> 24);
    emptiedOnFailure(*this, [&] {
        createBlank(device, width, height);
        visitRows(gfx::D3DLOCK_DISCARD, [&](std::uint32_t* row, int) { std::fill_n(row, width, argb); });
    });
}

void Texture::createBlack(gfx::Device& device) {
    createSolid(device, 1, 1, 0xFF000000u);
}

void Texture::createFromPixels(int width, int height, gfx::Device& device, const std::uint32_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) {
        throw excp::IllegalArgumentException();
    }
    release();
    emptiedOnFailure(*this, [&] {
        createBlank(device, width, height);
        visitRows(gfx::D3DLOCK_DISCARD, [&](std::uint32_t* row, int y) {
            // The source rows lie without gaps: at width 5, row 2 starts at pixel 10. The pixels
            // are copied, so the caller may free them afterwards.
            std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * width, width, row);
        });
    });
}

void Texture::share(const Texture& source, gfx::Device& device) {
    if (!source.texture_) {
        throw excp::IllegalArgumentException();
    }
    // Taken before the release, which may be this texture's own.
    std::shared_ptr<gfx::Texture> image = source.texture_;
    const int width = source.imageWidth_;
    const int height = source.imageHeight_;
    release();
    texture_ = std::move(image);
    setImageSize(width, height);
    // Just the image is shared. The quad and its buffer are this texture's own, and the source's
    // grid, flips and alpha are not taken over.
    emptiedOnFailure(*this, [&] { prepareQuadAt(device, 0.0f, 0.0f); });
}

void Texture::shareDivided(const Texture& source, gfx::Device& device, int cellWidth, int cellHeight,
                           int frameCount) {
    // share sets the image size that divide measures the cells against, so it has to come first.
    share(source, device);
    divide(cellWidth, cellHeight, frameCount == 0 ? 1 : frameCount);
}

// Returns true when the animation has come to its end, which for a texture without a grid is every
// call. With 4 frames in 3 columns, a step of 1 from frame 2 gives frame 3 at column 0, row 1; the
// next step returns to frame 0 and gives true.
bool Texture::advanceFrame(int step) {
    if (frameCount_ < 0 || columns_ <= 0) {
        frame_ = cellColumn_ = cellRow_ = 0;
        return true;
    }
    // A negative step restarts at frame 0. The sum is made in 64 bits so that a huge step cannot
    // overflow, and passing the end goes to 0 whatever the excess.
    const long long next = step < 0 ? 0 : static_cast<long long>(frame_) + step;
    const bool wrapped = next >= frameCount_;
    frame_ = wrapped ? 0 : static_cast<int>(next);
    cellColumn_ = frame_ % columns_;
    cellRow_ = frame_ / columns_;
    return wrapped;
}

void Texture::setFlip(bool value, bool vertical) {
    (vertical ? flipV_ : flipH_) = value;
}

void Texture::setAlpha(int value) {
    // Values above 255 are kept as they are, so a fade may start from 300; setVertexAlpha limits
    // what is drawn.
    alpha_ = std::max(0, value);
}

gfx::Rect Texture::getSourceRect() const {
    if (frameCount_ < 0) {
        return {0, 0, imageWidth_, imageHeight_};
    }
    // Right and bottom are exclusive: 32 × 32 cells at column 2, row 1 give {64, 32, 96, 64}.
    const int left = cellColumn_ * cellWidth_;
    const int top = cellRow_ * cellHeight_;
    return {left, top, left + cellWidth_, top + cellHeight_};
}

void Texture::setImageSize(int width, int height) {
    // An undivided texture counts as one cell of the image's size, so the quad code needs no
    // separate case; divide overwrites the cell size later.
    imageWidth_ = cellWidth_ = width;
    imageHeight_ = cellHeight_ = height;
}

void Texture::setVertexPosition(float x, float y, float scaleX, float scaleY, float sine, float cosine,
                                bool centred) {
    // The offsets are whole pixels: the centre is truncated toward zero.
    const float offsetX = centred ? std::trunc(-static_cast<float>(cellWidth_ >> 1) * scaleX) : 0.0f;
    // With a cell height of 15 and a scale of 1.5, the half is 7 and -10.5 becomes -10.
    const float offsetY = centred ? std::trunc(-static_cast<float>(cellHeight_ >> 1) * scaleY) : 0.0f;
    const float left = offsetX + scaleX;
    const float right = offsetX + scaleX * static_cast<float>(cellWidth_);
    const float top = offsetY + scaleY;
    const float bottom = offsetY + scaleY * static_cast<float>(cellHeight_);
    // Top left, top right, bottom left, bottom right; setVertexUV relies on the same order.
    const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float px = corners[i][0];
        const float py = corners[i][1];
        // Rotates the corner about the origin and then moves it to (x, y). As y grows downwards, a
        // positive angle turns clockwise.
        vertices_[i].x = x + cosine * px - sine * py;
        vertices_[i].y = y + sine * px + cosine * py;
    }
}

void Texture::setVertexPositionDeg(float x, float y, float scaleX, float scaleY, float angle) {
    const float radians = angle * radiansPerDegree;
    setVertexPosition(x, y, scaleX, scaleY, std::sin(radians), std::cos(radians), false);
}

void Texture::setVertexUV() {
    // The coordinates of the cell's own pixels, so that cells which do not fill the image exactly
    // still show their pixels and nothing of the remainder.
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    // Without an image size the full range 0 to 1 stays, which also avoids a division by zero. In
    // an image 100 wide with cells of 32, column 2 runs from 0.64 to 0.96.
    if (imageWidth_ > 0 && imageHeight_ > 0) {
        const gfx::Rect cell = getSourceRect();
        u0 = static_cast<float>(cell.left) / static_cast<float>(imageWidth_);
        u1 = static_cast<float>(cell.right) / static_cast<float>(imageWidth_);
        v0 = static_cast<float>(cell.top) / static_cast<float>(imageHeight_);
        v1 = static_cast<float>(cell.bottom) / static_cast<float>(imageHeight_);
    }
    // Exchanging the two ends mirrors the cell in place, without moving the quad.
    if (flipH_) {
        std::swap(u0, u1);
    }
    if (flipV_) {
        std::swap(v0, v1);
    }
    vertices_[0].u = vertices_[2].u = u0;
    vertices_[1].u = vertices_[3].u = u1;
    vertices_[0].v = vertices_[1].v = v0;
    vertices_[2].v = vertices_[3].v = v1;
}

void Texture::setVertexAlpha() {
    const auto alphaByte = static_cast<std::uint32_t>(std::clamp(alpha_, 0, 255));
    for (gfx::QuadVertex& vertex : vertices_) {
        vertex.z = 0.0f;
        vertex.rhw = 1.0f;
        // Replaces the top byte alone, so the vertex colour survives repeated calls.
        vertex.diffuse = (vertex.diffuse & 0x00FFFFFFu) | alphaByte << 24;
    }
}

void Texture::createVertexBuffer(gfx::Device& device) {
    vertexBuffer_.reset();
    std::unique_ptr<gfx::VertexBuffer> buffer;
    if (gfx::failed(device.createVertexBuffer(vertexBufferLength, gfx::D3DUSAGE_WRITEONLY, gfx::QUAD_FVF,
                                              gfx::D3DPOOL_MANAGED, buffer)) ||
        !buffer) {
        throw excp::IOException(u"テクスチャの作成(CreateVertexBuffer)に失敗しました。");
    }
    void* data = nullptr;
    if (gfx::failed(buffer->lock(0, 0, data, 0)) || !data) {
        throw excp::IOException(u"テクスチャの作成(Lock)に失敗しました。");
    }
    // The buffer holds a copy, so later changes to the vertices need a new buffer. It becomes the
    // member only once filled; after a failure the member is null.
    std::memcpy(data, vertices_.data(), vertexBufferLength);
    buffer->unlock();
    vertexBuffer_ = std::move(buffer);
}

// The buffer has to come last because it copies the finished vertices. Image size, cell and flips
// must be set beforehand, as positions and coordinates are computed from them.
void Texture::prepareQuad(gfx::Device& device, float x, float y, float scaleX, float scaleY, float sine,
                          float cosine, bool centred) {
    setVertexPosition(x, y, scaleX, scaleY, sine, cosine, centred);
    setVertexUV();
    setVertexAlpha();
    createVertexBuffer(device);
}

void Texture::prepareQuadDeg(gfx::Device& device, float x, float y, float scaleX, float scaleY, float angle) {
    const float radians = angle * radiansPerDegree;
    prepareQuad(device, x, y, scaleX, scaleY, std::sin(radians), std::cos(radians), false);
}

void Texture::prepareQuadAt(gfx::Device& device, float x, float y) {
    prepareQuad(device, x, y, 1.0f, 1.0f, 0.0f, 1.0f, false);
}

void Texture::loadImage(const char16_t* path, gfx::Device& device, std::uint32_t colourKey) {
    const ByteArray file =
        isPackedImagePath(path) ? std::move(readPackedImage(path).file) : readWholeFile(path);
    std::unique_ptr<gfx::Texture> image;
    if (gfx::failed(gfx::createTextureFromFileInMemory(device, bytesOf(file), gfx::D3DPOOL_MANAGED, colourKey,
                                                       image)) ||
        !image) {
        throwImageLoadFailure(path);
    }
    texture_ = std::move(image);
    gfx::SurfaceDesc desc;
    if (gfx::failed(texture_->getLevelDesc(0, desc))) {
        throwImageLoadFailure(path);
    }
    // The size is read from the created texture, not from the file's header, and must be set
    // before the quad is built from it.
    setImageSize(static_cast<int>(desc.width), static_cast<int>(desc.height));
    prepareQuadAt(device, 0.0f, 0.0f);
}

void Texture::divide(int cellWidth, int cellHeight, int frameCount) {
    // A cell must fit the image at least once, so that the grid has a column and a row to count in.
    if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > imageWidth_ || cellHeight > imageHeight_) {
        // A refused grid also gives up the image just loaded or shared, so the caller is left with
        // an empty texture.
        release();
        throw excp::IllegalArgumentException();
    }
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    columns_ = imageWidth_ / cellWidth;
    rows_ = imageHeight_ / cellHeight;
    // An image of 100 × 64 with 32 × 32 cells has 3 columns and 2 rows: a count of 10 becomes 6,
    // while 4 stays 4.
    frameCount_ = std::min(frameCount, columns_ * rows_);
    frame_ = cellColumn_ = cellRow_ = 0;
}

void Texture::createBlank(gfx::Device& device, int width, int height) {
    setImageSize(width, height);
    prepareQuadAt(device, 0.0f, 0.0f);
    std::unique_ptr<gfx::Texture> blank;
    // Tested before the casts, which would turn -1 into a huge size. The size and quad set above
    // are cleared by the caller's emptiedOnFailure.
    if (width <= 0 || height <= 0 ||
        gfx::failed(device.createTexture(static_cast<std::uint32_t>(width),
                                         static_cast<std::uint32_t>(height), 1, 0, gfx::D3DFMT_A8R8G8B8,
                                         gfx::D3DPOOL_MANAGED, blank)) ||
        !blank) {
        throw excp::IOException(u"テクスチャの作成(CreateTexture)に失敗しました。");
    }
    texture_ = std::move(blank);
}

// Hands each row to the visitor as 32-bit pixels, top to bottom, while the image is locked. The
// visitor must not throw, since the unlock comes after the last row.
template <class VisitRow> void Texture::visitRows(std::uint32_t lockFlags, VisitRow visitRow) {
    gfx::LockedRect locked;
    if (!texture_ || gfx::failed(texture_->lockRect(0, locked, nullptr, lockFlags)) || !locked.bits) {
        throw excp::IOException(u"テクスチャの作成(LockRect)に失敗しました。");
    }
    auto* bits = static_cast<std::byte*>(locked.bits);
    for (int y = 0; y < imageHeight_; ++y) {
        // The pitch counts bytes and may be larger than the row's pixels, so the step is taken on
        // a byte pointer.
        visitRow(reinterpret_cast<std::uint32_t*>(bits + static_cast<std::ptrdiff_t>(y) * locked.pitch), y);
    }
    texture_->unlockRect(0);
}

} // namespace zolt::dxt::material
