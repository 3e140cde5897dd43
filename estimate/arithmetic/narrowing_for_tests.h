#pragma once

// What only the tests call of the narrowing: the program stores to single
// alone. Inline, so that no library of the program holds it.

#include "estimate/arithmetic/narrowing.h"

#include <cstdint>

namespace airintake {

// The narrowing to double, with extendedToSingle()'s rounding, subnormals
// and flags: the differential test checks the narrowing on a second format.
//   2^1024 -> infinity + overflow
inline std::uint64_t extendedToDouble(const Extended& x, FpFlags& flags) {
    return detail::narrowToBinary<kDoubleFormat>(x, flags);
}

} // namespace airintake
