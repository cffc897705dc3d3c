// The 32-bit result codes that the multimedia services answer with (zero and positive mean success),
// and the general codes they share.
#pragma once

#include <cstdint>

namespace platform {

using HResult = std::int32_t;

// Result codes are written as their unsigned hexadecimal form; this gives the signed value.
constexpr HResult resultCode(std::uint32_t code) {
    return static_cast<HResult>(code);
}

constexpr bool succeeded(HResult result) {
    return result >= 0;
}

constexpr bool failed(HResult result) {
    return result < 0;
}

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_NOTIMPL = resultCode(0x80004001);
inline constexpr HResult E_NOINTERFACE = resultCode(0x80004002);
inline constexpr HResult E_POINTER = resultCode(0x80004003);
inline constexpr HResult E_FAIL = resultCode(0x80004005);
inline constexpr HResult E_OUTOFMEMORY = resultCode(0x8007000E);
inline constexpr HResult E_INVALIDARG = resultCode(0x80070057);

} // namespace platform
