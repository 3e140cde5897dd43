#pragma once

// What only the tests call of the operations: the estimate never subtracts.
// Inline, so that no library of the program holds it.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/extended_ops.h"
#include "estimate/arithmetic/fp_flags.h"
#include "estimate/arithmetic/nan_propagation.h"

namespace airintake {

// a - b: add(a, -b), except that a NaN b takes part in choosing the NaN
// with its own sign, as the x87 subtraction does.
//   (1, 1) -> +0     (inf, inf) -> kDefaultNaN + invalid
inline Extended sub(const Extended& a, const Extended& b, FpFlags& flags) {
    // Negating a NaN operand would change which NaN comes back.
    if (isNaN(a) || isNaN(b)) {
        return detail::propagateNaN(a, b, flags);
    }
    return add(a, negate(b), flags);
}

} // namespace airintake
