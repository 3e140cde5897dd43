#pragma once

// Narrowing: storing an extended value into a binary format, rounded there
// as roundPack() rounds to extended. extendedToSingle() is what the estimate
// stores with; the templates under it serve it and the square root.

#include "estimate/arithmetic/binary_format.h"
#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"
#include "estimate/arithmetic/nearest_even.h"
#include "estimate/arithmetic/unpacked.h"

#include <cstdint>

namespace airintake {

// Rounds to single, to nearest, ties to even, with single's subnormals and
// overflow (to infinity, raising overflow and inexact). Underflow is raised
// when the result is tiny after rounding and inexact; a NaN stays a NaN, made
// quiet (a signalling one raises invalid).
//   360 - 2^-15 -> 0x43B3FFFF (359.99997); 2^128 - 2^103 -> infinity + overflow
Single extendedToSingle(const Extended& x, FpFlags& flags);

namespace detail {

// A significand shifted to a binary format's subnormal position.
struct Denormalised {
    std::uint64_t sig64 = 0;
    bool sticky = false; // anything that fell off, or was below already
    bool tiny = false;   // tiny after rounding
};

// For a result below the smallest normal of a binary format (biasedExp <= 0):
// `sig64` (with `sticky` for anything below it) at the subnormal position.
// `keptBits` is the format's significand width with its hidden bit.
Denormalised denormaliseBinary(std::int32_t biasedExp, int keptBits, std::uint64_t sig64,
                               bool sticky);

// Rounds a normalised significand (bit 63 set; `sticky` for anything below
// it) with a biased exponent of `format` into that format's bit pattern:
// nearest, ties to even, subnormals, underflow and overflow as in roundPack().
// The format is a template argument so that each format's masks and shifts
// are constants.
template <BinaryFormat format>
inline std::uint64_t roundPackBinary(bool signBit, std::int32_t biasedExp, std::uint64_t sig64,
                                     bool sticky, FpFlags& flags) {
    const int dropBits = 63 - format.fracBits;
    const std::uint64_t roundMask = (std::uint64_t{1} << dropBits) - 1;
    const std::uint64_t half = std::uint64_t{1} << (dropBits - 1);
    const std::uint64_t keptMax = (format.hiddenBit() << 1) - 1;
    const std::uint64_t signPattern = signBit ? format.signBit() : 0;

    bool tiny = false;
    if (biasedExp <= 0) {
        const Denormalised subnormal =
            denormaliseBinary(biasedExp, format.fracBits + 1, sig64, sticky);
        sig64 = subnormal.sig64;
        sticky = subnormal.sticky;
        tiny = subnormal.tiny;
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
        return signPattern | format.infinity();
    }
    const std::uint64_t fraction = kept & format.fractionMask();
    return signPattern | (static_cast<std::uint64_t>(biasedExp) << format.fracBits) | fraction;
}

// Narrows to a pattern of `format`, rounding to nearest even: a NaN stays a
// NaN (made quiet), infinities and zeros keep their sign.
template <BinaryFormat format> std::uint64_t narrowToBinary(const Extended& x, FpFlags& flags) {
    const std::uint64_t signPattern = x.signBit ? format.signBit() : 0;
    if (isNormal(x)) {
        // What unpackFinite() gives for a normal number: no shift needed.
        const std::int32_t biasedExp = x.biasedExp - kExtendedBias + format.bias;
        return roundPackBinary<format>(x.signBit, biasedExp, x.sig64, false, flags);
    }
    if (isNaN(x)) {
        const Extended quiet = quietNaN(x, flags);
        const std::uint64_t fraction = (quiet.sig64 & ~kIntegerBit) >> (63 - format.fracBits);
        return signPattern | format.infinity() | fraction;
    }
    if (isInf(x)) {
        return signPattern | format.infinity();
    }
    if (isZero(x)) {
        return signPattern;
    }
    const Unpacked u = unpackFinite(x);
    const std::int32_t biasedExp = u.exp - kExtendedBias + format.bias;
    return roundPackBinary<format>(u.signBit, biasedExp, u.sig64, false, flags);
}

} // namespace detail

} // namespace airintake
