/*
 * Splits the significand at the binary point, which lies 63 - unbiased bits above its lowest bit,
 * to round there or to read the whole part.
 */
#include "estimate/arithmetic/round_to_integral.h"

#include "estimate/arithmetic/nan_propagation.h"
#include "estimate/arithmetic/nearest_even.h"

namespace airintake {

Extended roundToIntegral(const Extended& x, FpFlags& flags) {
    if (isNaN(x)) {
        return detail::quietNaN(x, flags);
    }
    const std::int32_t unbiased = static_cast<std::int32_t>(x.biasedExp) - kExtendedBias;
    // From 2^63 up the lowest significand bit is worth at least 1, so no fraction is left to
    // round.
    if (isInf(x) || isZero(x) || unbiased >= 63) {
        return x;
    }
    if (unbiased < 0) {
        // Below one: only a value above one half reaches 1.
        flags.raise(kFlagInexact);
        const bool aboveHalf = unbiased == -1 && x.sig64 > kIntegerBit;
        return aboveHalf ? Extended{x.signBit, kExtendedBias, kIntegerBit}
                         : Extended{x.signBit, 0, 0};
    }
    // For 2.5, unbiased is 1 and fractionBits 62: whole is 2 and the fraction equals half, a tie
    // that stays at the even 2.
    const int fractionBits = 63 - unbiased;
    const std::uint64_t fraction = x.sig64 & ((std::uint64_t{1} << fractionBits) - 1);
    if (fraction == 0) {
        return x;
    }
    flags.raise(kFlagInexact);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    std::uint64_t whole = x.sig64 >> fractionBits;
    if (detail::roundsUpToEven(fraction, half, (whole & 1u) != 0)) {
        ++whole;
    }
    Extended result = extendedFromUint64(whole);
    result.signBit = x.signBit;
    return result;
}

std::uint64_t integralToUint64(const Extended& x) {
    // Zero's biased exponent of 0 would make the shift below far exceed 63.
    if (isZero(x)) {
        return 0;
    }
    const std::int32_t unbiased = static_cast<std::int32_t>(x.biasedExp) - kExtendedBias;
    return x.sig64 >> (63 - unbiased);
}

} // namespace airintake
