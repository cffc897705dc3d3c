/*
 * Lends out a block of bytes for writing and later reads it back as a plain list of triangles for
 * drawing. One lock may be open at a time, and its pointer leads straight into the buffer's
 * storage, so writes need no copy back. Reading checks the whole request first and leaves the
 * output list alone when it refuses.
 */
#include "platform/gfx/memory_vertex_buffer.h"

#include <cstring>

namespace platform::gfx {

Result MemoryVertexBuffer::lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t) {
    // Size 0 means up to the end: offset 20 in 80 bytes gives 20 + 60 = 80. With offset 100 the
    // unsigned subtraction wraps and the end is again 80, so the offset needs its own test below.
    const std::size_t end = static_cast<std::size_t>(offset) + (size == 0 ? bytes_.size() - offset : size);
    if (locked_ || offset > bytes_.size() || end > bytes_.size()) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = true;
    data = bytes_.data() + offset;
    return D3D_OK;
}

Result MemoryVertexBuffer::unlock() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

namespace {

// Two triangles take 4 vertices as a strip but 6 as a list. Other types give 0, which the caller
// refuses.
std::size_t vertexCountOf(std::uint32_t primitiveType, std::uint32_t primitiveCount) {
    switch (primitiveType) {
    case D3DPT_TRIANGLESTRIP:
        return primitiveCount == 0 ? 0 : primitiveCount + 2;
    case D3DPT_TRIANGLELIST:
        return static_cast<std::size_t>(primitiveCount) * 3;
    default:
        return 0;
    }
}

} // namespace

bool triangleVertices(const VertexBuffer* stream, std::uint32_t stride, std::uint32_t fvf,
                      std::uint32_t primitiveType, std::uint32_t startVertex, std::uint32_t primitiveCount,
                      std::vector<QuadVertex>& triangles) {
    const auto* buffer = dynamic_cast<const MemoryVertexBuffer*>(stream);
    const std::size_t count = vertexCountOf(primitiveType, primitiveCount);
    // The cast yields null for a null stream or another buffer class. The range test includes the
    // start: vertices 4 to 7 need 8 strides of data.
    if (!buffer || fvf != QUAD_FVF || stride != sizeof(QuadVertex) || count == 0 ||
        (static_cast<std::size_t>(startVertex) + count) * stride > buffer->bytes().size()) {
        return false;
    }
    std::vector<QuadVertex> vertices(count);
    std::memcpy(vertices.data(), buffer->bytes().data() + static_cast<std::size_t>(startVertex) * stride,
                count * stride);
    triangles.clear();
    if (primitiveType == D3DPT_TRIANGLELIST) {
        triangles = std::move(vertices);
        return true;
    }
    // Each strip triangle starts one vertex after the last, so 4 vertices give 0, 1, 2 and 1, 2,
    // 3, in stream order.
    for (std::size_t first = 0; first + 2 < count; ++first) {
        triangles.insert(triangles.end(), {vertices[first], vertices[first + 1], vertices[first + 2]});
    }
    return true;
}

} // namespace platform::gfx
