/*
 * Steps a per-thread linear congruence and returns bits 16 to 30: state 1 becomes 2745024, giving
 * 41.
 */
#include "foundation/standard_rand.h"

#include <cstdint>

namespace zolt::util {
namespace {

thread_local std::uint32_t seed = 1;

} // namespace

int standardRand() {
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7FFFu);
}

} // namespace zolt::util
