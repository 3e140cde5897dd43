#pragma once

// Private to the engine: which NaN an operation on NaNs returns.

#include "estimate/extended.h"
#include "estimate/fp_flags.h"

namespace airintake::detail {

// The NaN an operation on at least one NaN operand returns, as the x87 picks
// it: a quiet NaN over a signalling one, else the larger significand, else
// the positive one; the choice is returned quiet. Signalling NaNs raise invalid.
Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags);

// `x` (a NaN) made quiet; a signalling NaN raises invalid.
Extended quietNaN(const Extended& x, FpFlags& flags);

} // namespace airintake::detail
