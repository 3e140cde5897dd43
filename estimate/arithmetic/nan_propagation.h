#pragma once

// Private to the engine: which NaN an operation on NaNs returns.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

namespace airintake::detail {

// The NaN an operation on at least one NaN operand returns, as the x87 picks
// it: a quiet NaN over a signalling one, else the larger significand, else
// the positive one; the choice is returned quiet. Signalling NaNs raise invalid.
Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags);

} // namespace airintake::detail
