/*
 * Widens singles, doubles and unsigned 64-bit integers to the extended format with integer shifts
 * and a change of exponent bias, so nothing is rounded. One template serves both IEEE formats and
 * passes NaNs to quietNaN, the only code here that raises a flag.
 */
#include "estimate/arithmetic/extended.h"

#include "estimate/arithmetic/wide_int.h"

namespace airintake {

namespace {

// Widens an IEEE single or double pattern: exact, except that a signalling
// NaN comes back quiet with invalid raised, as an x87 load does.
template <BinaryFormat format> Extended widen(std::uint64_t bits, FpFlags& flags) {
    const bool signBit = (bits & format.signBit()) != 0;
    const auto biasedExp = static_cast<std::int32_t>((bits >> format.fracBits) &
                                                     static_cast<std::uint64_t>(format.expMax));
    const std::uint64_t fraction = bits & format.fractionMask();
    // Moves the top fraction bit to bit 62, just below the explicit integer bit: 40 places for a
    // single, 11 for a double.
    const int toTop = 63 - format.fracBits;
    if (biasedExp == format.expMax) {
        const Extended special{signBit, kExtendedMaxExp, kIntegerBit | (fraction << toTop)};
        return fraction == 0 ? special : detail::quietNaN(special, flags);
    }
    if (biasedExp == 0) {
        if (fraction == 0) {
            return {signBit, 0, 0};
        }
        const int shift = wide::countLeadingZeros64(fraction);
        // The smallest single subnormal has fraction 1, so shift is 63 and exp is 16257 - 23 =
        // 16234, which is 2^-149.
        const std::int32_t exp = 1 - format.bias + kExtendedBias - (shift - toTop);
        return {signBit, static_cast<std::uint16_t>(exp), fraction << shift};
    }
    const std::int32_t exp = biasedExp - format.bias + kExtendedBias;
    return {signBit, static_cast<std::uint16_t>(exp), kIntegerBit | (fraction << toTop)};
}

} // namespace

Extended detail::quietNaN(const Extended& x, FpFlags& flags) {
    if (isSignalingNaN(x)) {
        flags.raise(kFlagInvalid);
    }
    // Sign and payload survive; only the integer and quiet bits are forced on.
    return {x.signBit, kExtendedMaxExp, x.sig64 | kIntegerBit | kQuietBit};
}

Extended detail::widenAnySingle(Single x, FpFlags& flags) {
    return widen<kSingleFormat>(x.bits, flags);
}

Extended extendedFromDouble(std::uint64_t doubleBits, FpFlags& flags) {
    return widen<kDoubleFormat>(doubleBits, flags);
}

Extended extendedFromUint64(std::uint64_t value) {
    if (value == 0) {
        return {};
    }
    // For 70 the shift is 57, giving exponent 16389, or 2^6, with the leading one at bit 63.
    const int shift = wide::countLeadingZeros64(value);
    return {false, static_cast<std::uint16_t>(kExtendedBias + 63 - shift), value << shift};
}

} // namespace airintake
