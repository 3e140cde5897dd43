#include "estimate/arithmetic/compare.h"

namespace airintake {

Ordering compare(const Extended& a, const Extended& b) {
    if (isNaN(a) || isNaN(b)) {
        return Ordering::unordered;
    }
    if (isZero(a) && isZero(b)) {
        return Ordering::equal;
    }
    if (a.signBit != b.signBit) {
        return a.signBit ? Ordering::less : Ordering::greater;
    }
    if (a.biasedExp == b.biasedExp && a.sig64 == b.sig64) {
        return Ordering::equal;
    }
    // Same sign: the larger magnitude is the greater value unless both are negative.
    const bool aLarger = a.biasedExp != b.biasedExp ? a.biasedExp > b.biasedExp : a.sig64 > b.sig64;
    return aLarger != a.signBit ? Ordering::greater : Ordering::less;
}

} // namespace airintake
