// A vertex buffer held in memory, the same in every backend: the device reads its vertices at draw time.
#pragma once

#include "platform/gfx/resources.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform::gfx {

class MemoryVertexBuffer : public VertexBuffer {
public:
    MemoryVertexBuffer(std::uint32_t length, std::uint32_t fvf) : bytes_(length), fvf_(fvf) {}

    // D3DERR_INVALIDCALL while locked or for a range past the end.
    Result lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t flags) override;
    Result unlock() override;
    std::uint32_t length() const override { return static_cast<std::uint32_t>(bytes_.size()); }

    std::uint32_t fvf() const { return fvf_; }
    std::span<const std::byte> bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
    std::uint32_t fvf_;
    bool locked_ = false;
};

// The quad vertices a primitive call reads from a stream, as triangles (three vertices each).
// False when the stream, its stride or format, the primitive type or the range is wrong.
bool triangleVertices(const VertexBuffer* stream, std::uint32_t stride, std::uint32_t fvf,
                      std::uint32_t primitiveType, std::uint32_t startVertex, std::uint32_t primitiveCount,
                      std::vector<QuadVertex>& triangles);

} // namespace platform::gfx
