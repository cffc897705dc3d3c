// ByteArray: an owned run of bytes, the unit of whole-file reads and of zlib decompression.
#pragma once

#include <cstdint>
#include <memory>

namespace zolt {

class ByteArray {
public:
    // The largest body that decompress unpacks; a larger announced size is refused before allocating.
    static constexpr int maxUnpackedSize = 64 * 1024 * 1024;

    ByteArray() = default;
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;
    ByteArray(ByteArray&& other) noexcept;
    ByteArray& operator=(ByteArray&& other) noexcept;
    ~ByteArray() = default;

    // Frees the old bytes and copies count bytes; a count of 0 or less (or no bytes) leaves it empty.
    void assign(int count, const std::uint8_t* bytes);
    // Frees the old bytes and takes ownership of the first count bytes of an array.
    void adopt(std::unique_ptr<std::uint8_t[]> bytes, int count);

    int length() const { return length_; }
    // The bytes, or null when empty.
    const std::uint8_t* data() const { return data_.get(); }
    std::uint8_t* data() { return data_.get(); }

    // Unpacks a zlib stream into target, which receives the bytes produced (at most uncompressedSize).
    // Raises IOException for a size outside 1 .. maxUnpackedSize and for zlib's buffer, memory and data
    // errors; returns false (target untouched) for any other failure.
    static bool decompress(int uncompressedSize, const ByteArray& source, ByteArray& target);

private:
    void clear();

    int length_ = 0;
    std::unique_ptr<std::uint8_t[]> data_;
};

} // namespace zolt
