#include "estimate/arithmetic/extended_ops.h"

#include "estimate/arithmetic/nan_propagation.h"
#include "estimate/arithmetic/round_pack.h"
#include "estimate/arithmetic/unpacked.h"

#include <utility>

namespace airintake {

namespace {

using detail::Unpacked;
using wide::U128;

Extended signedInfinity(bool signBit) {
    return {signBit, kExtendedMaxExp, kIntegerBit};
}

Extended signedZero(bool signBit) {
    return {signBit, 0, 0};
}

// Adds or subtracts magnitudes of two finite, non-zero values; `signBit` is
// the sign of the result when |a| >= |b|.
Extended addFinite(const Extended& a, const Extended& b, bool subtract, FpFlags& flags) {
    Unpacked big = detail::unpackFinite(a);
    Unpacked small = detail::unpackFinite(b);
    bool signBit = a.signBit;
    if (big.exp < small.exp || (big.exp == small.exp && big.sig64 < small.sig64)) {
        std::swap(big, small);
        signBit = subtract ? !a.signBit : a.signBit;
    }
    const U128 bigSig{big.sig64, 0};
    const U128 smallSig =
        wide::shiftRightJam({small.sig64, 0}, static_cast<std::uint32_t>(big.exp - small.exp));
    if (!subtract) {
        U128 sum = wide::add(bigSig, smallSig);
        std::int32_t exp = big.exp;
        if (wide::less(sum, bigSig)) {
            // Carry out of bit 127: keep it by shifting it back in.
            sum = wide::shiftRightJam(sum, 1);
            sum.hi |= kIntegerBit;
            ++exp;
        }
        return detail::roundPack(signBit, exp, sum.hi, sum.lo, flags);
    }
    const U128 difference = wide::subtract(bigSig, smallSig);
    if (difference.hi == 0 && difference.lo == 0) {
        // Exact cancellation is +0 when rounding to nearest.
        return signedZero(false);
    }
    return detail::normRoundPack(signBit, big.exp, difference, flags);
}

// A normal number as unpackFinite() would give it, without the shift.
Unpacked unpackNormal(const Extended& x) {
    return {x.signBit, x.biasedExp, x.sig64};
}

Extended multiplyFinite(bool signBit, const Unpacked& ua, const Unpacked& ub, FpFlags& flags) {
    // The product of two normalised significands has its top bit at 127 or 126.
    U128 product = wide::multiply64(ua.sig64, ub.sig64);
    std::int32_t exp = ua.exp + ub.exp - kExtendedBias + 1;
    if ((product.hi & kIntegerBit) == 0) {
        product = wide::shiftLeft(product, 1);
        --exp;
    }
    return detail::roundPack(signBit, exp, product.hi, product.lo, flags);
}

// The bits below a quotient as far as rounding can tell them apart: none, less
// than half a unit, exactly half, or more than half, told by the remainder
// against the divisor. They stand in for the quotient's next 64 bits.
std::uint64_t bitsBelowQuotient(std::uint64_t remainder, std::uint64_t divisor) {
    if (remainder == 0) {
        return 0;
    }
    const std::uint64_t toNextUnit = divisor - remainder;
    if (remainder < toNextUnit) {
        return 1;
    }
    return remainder == toNextUnit ? detail::kHalf64 : detail::kHalf64 | 1u;
}

Extended divideFinite(bool signBit, const Unpacked& ua, const Unpacked& ub, FpFlags& flags) {
    // Scale the dividend so the quotient lands in [2^63, 2^64): 64 bits of
    // quotient, and the remainder to round on.
    std::int32_t exp = ua.exp - ub.exp + kExtendedBias;
    U128 numerator{ua.sig64 >> 1, ua.sig64 << 63};
    if (ua.sig64 < ub.sig64) {
        numerator = {ua.sig64, 0};
        --exp;
    }
    const wide::QuotientAndRemainder division = wide::divide128(numerator, ub.sig64);
    return detail::roundPack(signBit, exp, division.quotient,
                             bitsBelowQuotient(division.remainder, ub.sig64), flags);
}

} // namespace

Extended add(const Extended& a, const Extended& b, FpFlags& flags) {
    if (isNaN(a) || isNaN(b)) {
        return detail::propagateNaN(a, b, flags);
    }
    const bool subtract = a.signBit != b.signBit;
    if (isInf(a) || isInf(b)) {
        if (isInf(a) && isInf(b) && subtract) {
            flags.raise(kFlagInvalid);
            return kDefaultNaN;
        }
        return isInf(a) ? a : signedInfinity(b.signBit);
    }
    if (isZero(b)) {
        // x + 0 is x, and -0 + -0 is -0, but -0 + +0 is +0.
        return isZero(a) ? signedZero(a.signBit && b.signBit) : a;
    }
    if (isZero(a)) {
        return b;
    }
    return addFinite(a, b, subtract, flags);
}

Extended mul(const Extended& a, const Extended& b, FpFlags& flags) {
    const bool signBit = a.signBit != b.signBit;
    if (isNormal(a) && isNormal(b)) {
        // None of the special cases below applies to two normal numbers.
        return multiplyFinite(signBit, unpackNormal(a), unpackNormal(b), flags);
    }
    if (isNaN(a) || isNaN(b)) {
        return detail::propagateNaN(a, b, flags);
    }
    if (isInf(a) || isInf(b)) {
        if (isZero(a) || isZero(b)) {
            flags.raise(kFlagInvalid);
            return kDefaultNaN;
        }
        return signedInfinity(signBit);
    }
    if (isZero(a) || isZero(b)) {
        return signedZero(signBit);
    }
    return multiplyFinite(signBit, detail::unpackFinite(a), detail::unpackFinite(b), flags);
}

Extended div(const Extended& a, const Extended& b, FpFlags& flags) {
    const bool signBit = a.signBit != b.signBit;
    if (isNormal(a) && isNormal(b)) {
        // None of the special cases below applies to two normal numbers.
        return divideFinite(signBit, unpackNormal(a), unpackNormal(b), flags);
    }
    if (isNaN(a) || isNaN(b)) {
        return detail::propagateNaN(a, b, flags);
    }
    if (isInf(a)) {
        if (isInf(b)) {
            flags.raise(kFlagInvalid);
            return kDefaultNaN;
        }
        return signedInfinity(signBit);
    }
    if (isInf(b)) {
        return signedZero(signBit);
    }
    if (isZero(b)) {
        if (isZero(a)) {
            flags.raise(kFlagInvalid);
            return kDefaultNaN;
        }
        flags.raise(kFlagZeroDivide);
        return signedInfinity(signBit);
    }
    if (isZero(a)) {
        return signedZero(signBit);
    }
    return divideFinite(signBit, detail::unpackFinite(a), detail::unpackFinite(b), flags);
}

} // namespace airintake
