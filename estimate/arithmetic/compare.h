#pragma once

#include "estimate/arithmetic/extended.h"

namespace airintake {

// How two values stand: a NaN on either side leaves them unordered.
enum class Ordering { less, equal, greater, unordered };

// Compares by value: -0 equals +0, and infinities are ordered as numbers.
//   (1, 2) -> less     (-0, +0) -> equal     (NaN, 1) -> unordered
Ordering compare(const Extended& a, const Extended& b);

} // namespace airintake
