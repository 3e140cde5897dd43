#pragma once

// Private to the engine: scaling by a power of ten, the step the figure
// reader and the digit writer share.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

#include <cstdint>

namespace airintake {

// The largest power of ten the three tabled steps can reach: 31 + 32 * 15 + 512 * 9.
inline constexpr std::int64_t kMaxTabledPowerOfTen = 5119;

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
