#pragma once

// Rounding an extended value to an integral value, and reading the whole
// number out of one: how the formatter's general scaling turns a scaled
// figure into its digits.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

#include <cstdint>

namespace airintake {

// Rounds to an integral value, ties to even (the x87 FRNDINT in its default
// mode): 2.5 -> 2, 3.5 -> 4, -0.4 -> -0. Raises inexact when it changes the
// value and invalid for a signalling NaN.
Extended roundToIntegral(const Extended& x, FpFlags& flags);

// The integer value of an integral, finite, non-negative x below 2^64.
std::uint64_t integralToUint64(const Extended& x);

} // namespace airintake
