#pragma once

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

namespace airintake {

// The correctly rounded single-precision square root of x, as the C library's
// pow(x, 0.5) gives it. A negative x (other than -0) is a domain error: the
// result is a quiet NaN and invalid is raised in `flags`, the only flag this
// raises. sqrt(-0) is +0; a NaN comes back quiet.
//   4 -> 2     2 -> 0x3FB504F3     -1 -> NaN + invalid
Single squareRoot(Single x, FpFlags& flags);

} // namespace airintake
