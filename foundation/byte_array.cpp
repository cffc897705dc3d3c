/*
 * Keeps a heap buffer and its length in step: either a positive length with bytes, or 0 with null.
 * New contents enter through adopt, which replaces both together. decompress unpacks into a buffer
 * of its own and hands it to the target after success.
 */
#include "foundation/byte_array.h"

#include "foundation/exceptions.h"

#include <algorithm>
#include <utility>
#include <zlib.h>

namespace zolt {
namespace {

// Returns normally for codes without a case here, so the caller must still report the failure.
void raiseForZlibResult(int result) {
    switch (result) {
    case Z_BUF_ERROR:
        throw excp::IOException(u"Z_BUF_ERRORが発生しました。");
    case Z_MEM_ERROR:
        throw excp::IOException(u"Z_MEM_ERRORが発生しました。");
    case Z_DATA_ERROR:
        throw excp::IOException(u"Z_DATA_ERRORが発生しました。");
    default:
        break;
    }
}

} // namespace

ByteArray::ByteArray(ByteArray&& other) noexcept
    : length_(std::exchange(other.length_, 0)), data_(std::move(other.data_)) {}

ByteArray& ByteArray::operator=(ByteArray&& other) noexcept {
    if (this != &other) {
        // The source's length is zeroed along with the loss of its pointer, leaving it empty and
        // reusable.
        length_ = std::exchange(other.length_, 0);
        data_ = std::move(other.data_);
    }
    return *this;
}

void ByteArray::clear() {
    data_.reset();
    length_ = 0;
}

void ByteArray::assign(int count, const std::uint8_t* bytes) {
    if (count <= 0 || bytes == nullptr) {
        clear();
        return;
    }
    // The copy is made before the old bytes are freed, so the source may lie inside this array.
    auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(count));
    std::copy_n(bytes, count, copy.get());
    adopt(std::move(copy), count);
}

// The count must not exceed the array's real size, which cannot be checked here. A refused array
// is freed on return.
void ByteArray::adopt(std::unique_ptr<std::uint8_t[]> bytes, int count) {
    if (count <= 0 || bytes == nullptr) {
        clear();
        return;
    }
    data_ = std::move(bytes);
    length_ = count;
}

bool ByteArray::decompress(int uncompressedSize, const ByteArray& source, ByteArray& target) {
    // The size comes from the file's header, so it is checked before it decides an allocation.
    if (uncompressedSize <= 0 || uncompressedSize > maxUnpackedSize) {
        throw excp::IOException();
    }
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(uncompressedSize));
    // Holds the capacity going in and the bytes written coming out: a stream of 80 bytes with an
    // announced size of 100 gives length 80.
    uLongf produced = static_cast<uLongf>(uncompressedSize);
    static const Bytef noInput = 0;
    const Bytef* input = source.data() ? source.data() : &noInput;
    const int result = uncompress(buffer.get(), &produced, input, static_cast<uLong>(source.length()));
    if (result != Z_OK) {
        raiseForZlibResult(result);
        return false;
    }
    target.adopt(std::move(buffer), static_cast<int>(produced));
    return true;
}

} // namespace zolt
