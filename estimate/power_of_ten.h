#pragma once

#include "estimate/extended.h"
#include "estimate/fp_flags.h"

#include <cstdint>

namespace airintake {

// The largest power of ten the three tabled steps can reach: 31 + 32 * 15 + 512 * 9.
inline constexpr std::int64_t kMaxTabledPowerOfTen = 5119;

// The tabled power of ten 10^power rounded once to extended, to nearest, ties
// to even, for a power the tables hold: 0..31, a multiple of 32 up to 480 or a
// multiple of 512 up to 4608. Throws std::out_of_range for any other power.
//   10 -> {0, 0x4002, 0xA000000000000000}
Extended tabledPowerOfTen(int power);

// Scales v by 10^exponent in at most three steps, each a multiplication (for a
// positive exponent) or a division (for a negative one) by one tabled power,
// rounded to extended: first by 10^(|exponent| mod 32), then by the multiple
// of 32, then by the multiple of 512. Flags of the steps collect in `flags`.
//   (36, -1) -> 36 / 10 rounded     (1, 4999) -> infinity + overflow
// A negative exponent below -kMaxTabledPowerOfTen gives a zero with the sign
// of v (see the .cpp for why that is safe). A positive exponent above
// kMaxTabledPowerOfTen is a caller's error: std::out_of_range.
Extended scaleByPowerOfTen(const Extended& v, std::int64_t exponent, FpFlags& flags);

} // namespace airintake
