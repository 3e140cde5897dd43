/*
 * Finishes results that need a shift before rounding: roundPackTiny() moves them down to the
 * subnormal position, while normRoundPack() moves the leading one up to bit 127 and leaves the
 * rest to roundPack().
 */
#include "estimate/arithmetic/round_pack.h"

namespace airintake::detail {

Extended roundPackTiny(bool signBit, std::int32_t exp, std::uint64_t sig64, std::uint64_t sigExtra,
                       FpFlags& flags) {
    const bool tiny = tinyAfterRounding(exp, sig64 == kAllOnes64, sigExtra, kHalf64);
    const wide::U128 shifted =
        wide::shiftRightJam({sig64, sigExtra}, static_cast<std::uint32_t>(1 - exp));
    sig64 = shifted.hi;
    sigExtra = shifted.lo;
    if (sigExtra != 0) {
        flags.raise(kFlagInexact);
        if (tiny) {
            flags.raise(kFlagUnderflow);
        }
    }
    // The shift was at least 1, so sig64 is below 2^63 and the increment cannot wrap.
    if (roundsUpToEven(sigExtra, kHalf64, (sig64 & 1u) != 0)) {
        ++sig64;
    }
    // A subnormal that rounded up into the integer bit is the smallest normal.
    const std::uint16_t biasedExp = (sig64 & kIntegerBit) != 0 ? 1 : 0;
    return {signBit, biasedExp, sig64};
}

Extended normRoundPack(bool signBit, std::int32_t exp, wide::U128 sig, FpFlags& flags) {
    int shift = 0;
    // The leading one is in lo: a lo of 1 gives 64 + 63 = 127.
    if (sig.hi == 0) {
        shift = 64 + wide::countLeadingZeros64(sig.lo);
    } else {
        shift = wide::countLeadingZeros64(sig.hi);
    }
    sig = wide::shiftLeft(sig, shift);
    return roundPack(signBit, exp - shift, sig.hi, sig.lo, flags);
}

} // namespace airintake::detail
