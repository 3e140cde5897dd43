/*
 * Finishes results that need more than the inline rounding: tiny ones, unnormalised ones and NaNs.
 * normRoundPack() moves the top bit into place for roundPack(), which sends exponents of zero or
 * less to roundPackTiny(). denormaliseBinary() only shifts; its caller roundPackBinary() rounds
 * and raises the flags.
 */
#include "estimate/rounding.h"

namespace airintake::detail {

Extended roundPackTiny(bool signBit, std::int32_t exp, std::uint64_t sig64, std::uint64_t sigExtra,
                       FpFlags& flags) {
    // Tiny is judged after rounding: only a value that would round up to
    // the smallest normal with an unbounded exponent escapes it.
    const bool roundsToNormal = exp == 0 && sig64 == kAllOnes64 && sigExtra >= kHalf64;
    // At exp 0 this shifts by one: all ones with half below become 0x7FFFFFFFFFFFFFFF, then round
    // up to bit 63 alone, inexact without underflow.
    const wide::U128 shifted =
        wide::shiftRightJam({sig64, sigExtra}, static_cast<std::uint32_t>(1 - exp));
    sig64 = shifted.hi;
    sigExtra = shifted.lo;
    if (sigExtra != 0) {
        flags.raise(kFlagInexact);
        if (!roundsToNormal) {
            flags.raise(kFlagUnderflow);
        }
    }
    if (roundsUpToEven(sigExtra, kHalf64, (sig64 & 1u) != 0)) {
        ++sig64;
    }
    // A subnormal that rounded up into the integer bit is the smallest normal.
    const std::uint16_t biasedExp = (sig64 & kIntegerBit) != 0 ? 1 : 0;
    return {signBit, biasedExp, sig64};
}

Extended normRoundPack(bool signBit, std::int32_t exp, wide::U128 sig, FpFlags& flags) {
    int shift = 0;
    if (sig.hi == 0) {
        // A lone lowest bit gives 64 + 63 = 127, and the exponent drops by as much.
        shift = 64 + wide::countLeadingZeros64(sig.lo);
    } else {
        shift = wide::countLeadingZeros64(sig.hi);
    }
    sig = wide::shiftLeft(sig, shift);
    return roundPack(signBit, exp - shift, sig.hi, sig.lo, flags);
}

bool denormaliseBinary(std::int32_t biasedExp, int keptBits, std::uint64_t& sig64, bool& sticky) {
    const int dropBits = 64 - keptBits;
    const std::uint64_t roundBits =
        (sig64 & ((std::uint64_t{1} << dropBits) - 1)) | (sticky ? 1u : 0u);
    // Asked before the shift moves the rounding position; all ones are odd, so an exact half
    // carries too.
    const bool roundsToNormal = biasedExp == 0 && (sig64 >> dropBits) == (kAllOnes64 >> dropBits) &&
                                roundBits >= (std::uint64_t{1} << (dropBits - 1));
    const auto count = static_cast<std::uint32_t>(1 - biasedExp);
    // Shifting 64 bits by 64 or more is undefined, so from biasedExp -63 down the whole
    // significand goes into `sticky`.
    if (count >= 64) {
        sticky = sticky || sig64 != 0;
        sig64 = 0;
    } else {
        sticky = sticky || (sig64 << (64 - count)) != 0;
        sig64 >>= count;
    }
    return !roundsToNormal;
}

Extended quietNaN(const Extended& x, FpFlags& flags) {
    if (isSignalingNaN(x)) {
        flags.raise(kFlagInvalid);
    }
    return {x.signBit, kExtendedMaxExp, x.sig64 | kIntegerBit | kQuietBit};
}

Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags) {
    const bool aSignaling = isSignalingNaN(a);
    const bool bSignaling = isSignalingNaN(b);
    // Raised for either operand, since the signalling one may not be the one returned; quietNaN()
    // can then report into `ignored`.
    if (aSignaling || bSignaling) {
        flags.raise(kFlagInvalid);
    }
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
