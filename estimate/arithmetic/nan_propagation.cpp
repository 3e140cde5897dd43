/*
 * Decides which operand's NaN comes back by a chain of tests, each settling the choice or falling
 * through to the next, with the flag raised before any choice.
 */
#include "estimate/arithmetic/nan_propagation.h"

namespace airintake::detail {

Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags) {
    const bool aSignaling = isSignalingNaN(a);
    const bool bSignaling = isSignalingNaN(b);
    if (aSignaling || bSignaling) {
        flags.raise(kFlagInvalid);
    }
    // Invalid is already settled from both operands, so what quietNaN() raises for the chosen one
    // is dropped.
    FpFlags ignored;
    if (!isNaN(b)) {
        return quietNaN(a, ignored);
    }
    if (!isNaN(a)) {
        return quietNaN(b, ignored);
    }
    if (aSignaling != bSignaling) {
        return quietNaN(aSignaling ? b : a, ignored);
    }
    const std::uint64_t aMag = a.sig64 & ~kIntegerBit;
    const std::uint64_t bMag = b.sig64 & ~kIntegerBit;
    if (aMag != bMag) {
        return quietNaN(aMag > bMag ? a : b, ignored);
    }
    return quietNaN(!a.signBit ? a : b, ignored);
}

} // namespace airintake::detail
