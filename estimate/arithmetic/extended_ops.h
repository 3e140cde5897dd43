#pragma once

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

namespace airintake {

// The operations, each correctly rounded to the 64-bit significand
// (nearest, ties to even) with x87 NaN and flag behaviour: 0/0, inf-inf,
// 0*inf and signalling NaNs raise invalid and give kDefaultNaN; x/0 raises
// zero-divide and gives a signed infinity.
Extended add(const Extended& a, const Extended& b, FpFlags& flags);
Extended mul(const Extended& a, const Extended& b, FpFlags& flags);
Extended div(const Extended& a, const Extended& b, FpFlags& flags);

} // namespace airintake
