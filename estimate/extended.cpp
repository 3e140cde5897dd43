/*
 * Converts between single or double bit patterns, 64-bit integers and the extended format, whose
 * significand has 64 bits with an explicit leading one. One template widens and one narrows, each
 * instantiated per format, and the public functions wrap them. Widening finite values and integers
 * is exact; narrowing rounds once, in roundPackBinary(). Conditions met are recorded in the
 * caller's flags.
 */
#include "estimate/extended.h"

#include "estimate/rounding.h"

namespace airintake {

namespace {

using detail::BinaryFormat;

// Widens an IEEE single or double pattern: exact, except that a signalling
// NaN comes back quiet with invalid raised, as an x87 load does.
template <BinaryFormat format> Extended widen(std::uint64_t bits, FpFlags& flags) {
    const int totalBits = format.fracBits == 23 ? 32 : 64;
    const bool signBit = ((bits >> (totalBits - 1)) & 1u) != 0;
    const auto biasedExp = static_cast<std::int32_t>((bits >> format.fracBits) &
                                                     static_cast<std::uint64_t>(format.expMax));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fracBits) - 1);
    const int toTop = 63 - format.fracBits;
    if (biasedExp == format.expMax) {
        // The fraction moves up unchanged under an explicit integer bit, which the extended format
        // stores for infinities and NaNs too.
        const Extended special{signBit, kExtendedMaxExp, kIntegerBit | (fraction << toTop)};
        return fraction == 0 ? special : detail::quietNaN(special, flags);
    }
    if (biasedExp == 0) {
        if (fraction == 0) {
            return {signBit, 0, 0};
        }
        const int shift = wide::countLeadingZeros64(fraction);
        // A subnormal is normalised, as extended has exponent range to spare. The smallest single
        // has fraction 1: shift 63, toTop 40, so exp is 1 - 127 + 16383 - 23 = 16234, which is
        // 2^-149.
        const std::int32_t exp = 1 - format.bias + kExtendedBias - (shift - toTop);
        return {signBit, static_cast<std::uint16_t>(exp), fraction << shift};
    }
    const std::int32_t exp = biasedExp - format.bias + kExtendedBias;
    return {signBit, static_cast<std::uint16_t>(exp), kIntegerBit | (fraction << toTop)};
}

// Narrows to an IEEE single or double pattern, rounding to nearest even.
template <BinaryFormat format> std::uint64_t narrow(const Extended& x, FpFlags& flags) {
    const int totalBits = format.fracBits == 23 ? 32 : 64;
    const std::uint64_t signPattern = x.signBit ? std::uint64_t{1} << (totalBits - 1) : 0;
    const std::uint64_t expField = static_cast<std::uint64_t>(format.expMax) << format.fracBits;
    // Normal values go first. The exponent stays signed and unclipped: 2^200 gives 327 for a
    // single, beyond its 255, and roundPackBinary() settles it.
    if (isNormal(x)) {
        // What unpackFinite() gives for a normal number: no shift needed.
        const std::int32_t biasedExp = x.biasedExp - kExtendedBias + format.bias;
        return detail::roundPackBinary<format>(x.signBit, biasedExp, x.sig64, false, flags);
    }
    if (isNaN(x)) {
        const Extended quiet = detail::quietNaN(x, flags);
        // Quieting first matters: the quiet bit survives the shift, so the fraction cannot become
        // zero and read as infinity.
        const std::uint64_t fraction = (quiet.sig64 & ~kIntegerBit) >> (63 - format.fracBits);
        return signPattern | expField | fraction;
    }
    if (isInf(x)) {
        return signPattern | expField;
    }
    if (isZero(x)) {
        return signPattern;
    }
    const detail::Unpacked u = detail::unpackFinite(x);
    const std::int32_t biasedExp = u.exp - kExtendedBias + format.bias;
    return detail::roundPackBinary<format>(u.signBit, biasedExp, u.sig64, false, flags);
}

} // namespace

Extended detail::widenAnySingle(Single x, FpFlags& flags) {
    return widen<detail::kSingleFormat>(x.bits, flags);
}

Extended extendedFromDouble(std::uint64_t doubleBits, FpFlags& flags) {
    return widen<detail::kDoubleFormat>(doubleBits, flags);
}

Extended extendedFromUint64(std::uint64_t value) {
    // Zero has no leading one to shift to the top.
    if (value == 0) {
        return {};
    }
    const int shift = wide::countLeadingZeros64(value);
    // For 10 the shift is 60, giving exponent bias + 3 and significand 10 * 2^60.
    return {false, static_cast<std::uint16_t>(kExtendedBias + 63 - shift), value << shift};
}

Single extendedToSingle(const Extended& x, FpFlags& flags) {
    // The single pattern fills only the low 32 bits, so the cast drops nothing.
    return {static_cast<std::uint32_t>(narrow<detail::kSingleFormat>(x, flags))};
}

std::uint64_t extendedToDouble(const Extended& x, FpFlags& flags) {
    return narrow<detail::kDoubleFormat>(x, flags);
}

} // namespace airintake
