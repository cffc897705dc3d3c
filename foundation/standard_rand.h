// The standard pseudo-random generator that the real-valued random numbers draw from: the C runtime's
// 15-bit linear congruential generator, never seeded, with its state per thread.
#pragma once

namespace zolt::util {

inline constexpr int standardRandMax = 32767;

// The next value, 0 to standardRandMax. Every thread starts from seed 1, so each thread sees the same
// sequence on every run: 41, 18467, 6334, 26500, 19169, ...
int standardRand();

} // namespace zolt::util
