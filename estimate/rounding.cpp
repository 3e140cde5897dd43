#include "estimate/rounding.h"

namespace airintake::detail {

namespace {

constexpr std::uint64_t kHalf64 = 0x8000000000000000u;
constexpr std::uint64_t kAllOnes64 = ~std::uint64_t{0};

std::uint64_t shiftRightJam64(std::uint64_t x, std::uint32_t count, bool& lost) {
    if (count == 0) {
        return x;
    }
    if (count >= 64) {
        lost = lost || x != 0;
        return 0;
    }
    lost = lost || (x << (64 - count)) != 0;
    return x >> count;
}

} // namespace

Extended roundPack(bool signBit, std::int32_t exp, std::uint64_t sig64, std::uint64_t sigExtra,
                   FpFlags& flags) {
    if (exp <= 0) {
        // Tiny is judged after rounding: only a value that would round up to
        // the smallest normal with an unbounded exponent escapes it.
        const bool roundsToNormal = exp == 0 && sig64 == kAllOnes64 && sigExtra >= kHalf64;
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
    if (sigExtra != 0) {
        flags.raise(kFlagInexact);
    }
    if (roundsUpToEven(sigExtra, kHalf64, (sig64 & 1u) != 0)) {
        ++sig64;
        if (sig64 == 0) {
            sig64 = kIntegerBit;
            ++exp;
        }
    }
    if (exp >= kExtendedMaxExp) {
        flags.raise(kFlagOverflow | kFlagInexact);
        return {signBit, kExtendedMaxExp, kIntegerBit};
    }
    return {signBit, static_cast<std::uint16_t>(exp), sig64};
}

Extended normRoundPack(bool signBit, std::int32_t exp, wide::U128 sig, FpFlags& flags) {
    int shift = 0;
    if (sig.hi == 0) {
        shift = 64 + wide::countLeadingZeros64(sig.lo);
    } else {
        shift = wide::countLeadingZeros64(sig.hi);
    }
    sig = wide::shiftLeft(sig, shift);
    return roundPack(signBit, exp - shift, sig.hi, sig.lo, flags);
}

template <BinaryFormat format>
std::uint64_t roundPackBinary(bool signBit, std::int32_t biasedExp, std::uint64_t sig64,
                              bool sticky, FpFlags& flags) {
    const int dropBits = 63 - format.fracBits;
    const std::uint64_t roundMask = (std::uint64_t{1} << dropBits) - 1;
    const std::uint64_t half = std::uint64_t{1} << (dropBits - 1);
    const std::uint64_t keptMax = (std::uint64_t{1} << (format.fracBits + 1)) - 1;
    const int totalBits = format.fracBits == 23 ? 32 : 64;
    const std::uint64_t signPattern = signBit ? std::uint64_t{1} << (totalBits - 1) : 0;

    bool tiny = false;
    if (biasedExp <= 0) {
        const std::uint64_t roundBits = (sig64 & roundMask) | (sticky ? 1u : 0u);
        const bool roundsToNormal =
            biasedExp == 0 && (sig64 >> dropBits) == keptMax && roundBits >= half;
        tiny = !roundsToNormal;
        sig64 = shiftRightJam64(sig64, static_cast<std::uint32_t>(1 - biasedExp), sticky);
        biasedExp = 0;
    }
    const std::uint64_t roundBits = (sig64 & roundMask) | (sticky ? 1u : 0u);
    std::uint64_t kept = sig64 >> dropBits;
    if (roundBits != 0) {
        flags.raise(kFlagInexact);
        if (tiny) {
            flags.raise(kFlagUnderflow);
        }
    }
    if (roundsUpToEven(roundBits, half, (kept & 1u) != 0)) {
        ++kept;
    }
    if (biasedExp == 0) {
        // Subnormal: a carry into the hidden bit makes it the smallest normal,
        // which the packing below expresses by itself.
        return signPattern | kept;
    }
    if (kept > keptMax) {
        kept >>= 1;
        ++biasedExp;
    }
    if (biasedExp >= format.expMax) {
        flags.raise(kFlagOverflow | kFlagInexact);
        return signPattern | (static_cast<std::uint64_t>(format.expMax) << format.fracBits);
    }
    const std::uint64_t fraction = kept & (keptMax >> 1);
    return signPattern | (static_cast<std::uint64_t>(biasedExp) << format.fracBits) | fraction;
}

template std::uint64_t roundPackBinary<kSingleFormat>(bool, std::int32_t, std::uint64_t, bool,
                                                      FpFlags&);
template std::uint64_t roundPackBinary<kDoubleFormat>(bool, std::int32_t, std::uint64_t, bool,
                                                      FpFlags&);

Extended quietNaN(const Extended& x, FpFlags& flags) {
    if (isSignalingNaN(x)) {
        flags.raise(kFlagInvalid);
    }
    return {x.signBit, kExtendedMaxExp, x.sig64 | kIntegerBit | kQuietBit};
}

Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags) {
    const bool aSignaling = isSignalingNaN(a);
    const bool bSignaling = isSignalingNaN(b);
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
