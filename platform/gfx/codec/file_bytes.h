// An image file held in memory, read field by field: callers ask whether a range is present before
// they read it, so that no header field is ever read past the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace platform::gfx::codec {

class FileBytes {
public:
    explicit FileBytes(std::span<const std::byte> file) : file_(file) {}

    std::span<const std::byte> all() const { return file_; }
    std::size_t size() const { return file_.size(); }
    // Whether length bytes from at lie inside the file (in 64 bits, so that no sum overflows).
    bool has(std::uint64_t at, std::uint64_t length) const {
        return at <= file_.size() && length <= file_.size() - at;
    }
    bool startsWith(std::string_view signature) const {
        return has(0, signature.size()) && std::memcmp(file_.data(), signature.data(), signature.size()) == 0;
    }

    std::uint32_t byte(std::size_t at) const { return std::to_integer<std::uint32_t>(file_[at]); }
    std::uint32_t little16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t little32(std::size_t at) const { return little16(at) | little16(at + 2) << 16; }
    std::int32_t littleSigned32(std::size_t at) const { return static_cast<std::int32_t>(little32(at)); }

private:
    std::span<const std::byte> file_;
};

} // namespace platform::gfx::codec
