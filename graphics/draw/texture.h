// zolt::dxt::material::Texture: an image on the graphics device divided into a grid of animation
// cells, with its current frame, flips and alpha, and the four vertices that draw it as a quad.
#pragma once

#include "platform/gfx/device.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zolt::dxt::material {

class Texture {
public:
    Texture();
    // Loads "image/map.zsf" without a colour key.
    explicit Texture(platform::gfx::Device& device);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    // No grid (frameCount −1), no device objects, flips off, alpha 255, fresh white vertices.
    void initialize();
    // Frees the device objects and initialises again.
    void release();

    // Every creating operation frees what the texture holds first; a texture whose creation failed is
    // left empty. A missing file raises FileNotFoundException before anything is freed, a failed load
    // IOException. The colour key is a << 24 | r << 16 | g << 8 | b; 0 keys nothing.
    bool load(const char16_t* path, platform::gfx::Device& device, int r = 0, int g = 0, int b = 0,
              int a = 0);
    // Loads and divides the image into cells; frameCount 0 means 1, and at most every cell is a frame.
    // A cell size that is not positive or larger than the image raises IllegalArgumentException.
    bool loadDivided(const char16_t* path, platform::gfx::Device& device, int cellWidth, int cellHeight,
                     int frameCount, int r = 0, int g = 0, int b = 0, int a = 0);
    bool loadDividedAll(const char16_t* path, platform::gfx::Device& device, int cellWidth, int cellHeight,
                        int r = 0, int g = 0, int b = 0, int a = 0);
    // The ARGB colour of the image's top-left pixel.
    static std::uint32_t getSeeThroughColor(platform::gfx::Device& device, const char16_t* path);
    // Loads with the top-left pixel's colour as colour key.
    bool readAutoSeeThrough(const char16_t* path, platform::gfx::Device& device);
    bool readAutoSeeThrough(const char16_t* path, platform::gfx::Device& device, int cellWidth,
                            int cellHeight, int frameCount);
    void createSolid(platform::gfx::Device& device, int width, int height, std::uint32_t argb);
    void createBlack(platform::gfx::Device& device);
    // width × height ARGB pixels, rows top to bottom. A size of 0 (or no pixels) raises
    // IllegalArgumentException and leaves the texture unchanged.
    void createFromPixels(int width, int height, platform::gfx::Device& device, const std::uint32_t* pixels);
    // Shows the source's loaded image, which both then hold, as a texture of its own: no grid, flips
    // off, alpha 255. A source without an image raises IllegalArgumentException and leaves this
    // texture unchanged.
    void share(const Texture& source, platform::gfx::Device& device);
    // Shares the source's image and divides it into cells as loadDivided does.
    void shareDivided(const Texture& source, platform::gfx::Device& device, int cellWidth, int cellHeight,
                      int frameCount);

    // Moves on by step frames (to frame 0 for a negative step); true when the frame wrapped to 0, which
    // it always does without a grid.
    bool advanceFrame(int step);
    void setFlip(bool value, bool vertical);
    // Negative values become 0.
    void setAlpha(int value);
    // The current cell's pixels; the whole image without a grid.
    platform::gfx::Rect getSourceRect() const;
    // Sets the image size and the cell size together (for images made outside the loaders).
    void setImageSize(int width, int height);

    // Quad preparation: positions, texture coordinates, vertex alpha, the vertex buffer.
    void setVertexPosition(float x, float y, float scaleX, float scaleY, float sine, float cosine,
                           bool centred);
    void setVertexPositionDeg(float x, float y, float scaleX, float scaleY, float angle);
    void setVertexUV();
    void setVertexAlpha();
    void createVertexBuffer(platform::gfx::Device& device);
    void prepareQuad(platform::gfx::Device& device, float x, float y, float scaleX, float scaleY, float sine,
                     float cosine, bool centred);
    void prepareQuadDeg(platform::gfx::Device& device, float x, float y, float scaleX, float scaleY,
                        float angle);
    void prepareQuadAt(platform::gfx::Device& device, float x, float y);

    bool isFlipH() const { return flipH_; }
    bool isFlipV() const { return flipV_; }
    int getAlpha() const { return alpha_; }
    int getImageWidth() const { return imageWidth_; }
    int getImageHeight() const { return imageHeight_; }
    int getFrame() const { return frame_; }
    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }
    int getFrameCount() const { return frameCount_; }
    int getCellColumn() const { return cellColumn_; }
    int getCellRow() const { return cellRow_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    const std::array<platform::gfx::QuadVertex, 4>& getVertices() const { return vertices_; }
    platform::gfx::VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }
    platform::gfx::Texture* getTexture() const { return texture_.get(); }

private:
    void loadImage(const char16_t* path, platform::gfx::Device& device, std::uint32_t colourKey);
    void divide(int cellWidth, int cellHeight, int frameCount);
    void createBlank(platform::gfx::Device& device, int width, int height);
    // Locks the whole top level, hands each row to visitRow (row pixels, y), and unlocks; IOException
    // when the lock fails.
    template <class VisitRow> void visitRows(std::uint32_t lockFlags, VisitRow visitRow);

    bool flipH_ = false;
    bool flipV_ = false;
    int alpha_ = 255;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int frame_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int frameCount_ = -1;
    int cellColumn_ = 0;
    int cellRow_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::array<platform::gfx::QuadVertex, 4> vertices_{};
    std::unique_ptr<platform::gfx::VertexBuffer> vertexBuffer_;
    // Shared by the textures that show the same loaded image.
    std::shared_ptr<platform::gfx::Texture> texture_;
};

} // namespace zolt::dxt::material
