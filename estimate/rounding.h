#pragma once

// Private to the engine: the pieces the operations share. Whether a result
// goes up or stays is decided by roundsUpToEven() alone: the operations leave
// through roundPack(), the narrowings to single and double through
// roundPackBinary(), and roundToIntegral() (integral.cpp) asks it directly.

#include "estimate/extended.h"
#include "estimate/wide_int.h"

#include <cstdint>

namespace airintake::detail {

// Round to nearest, ties to even: whether the kept bits go up by one, given
// the bits dropped below them, `half` (the weight of the highest dropped bit
// position, so `dropped == half` is a tie) and whether the kept bits are odd.
constexpr bool roundsUpToEven(std::uint64_t dropped, std::uint64_t half, bool keptIsOdd) {
    return dropped > half || (dropped == half && keptIsOdd);
}

// A finite, non-zero extended value with its significand normalised (bit 63
// set), even for subnormals: value = sig64 * 2^(exp - kExtendedBias - 63).
// `exp` may fall below 1 for subnormals.
struct Unpacked {
    bool signBit = false;
    std::int32_t exp = 0;
    std::uint64_t sig64 = 0;
};

inline Unpacked unpackFinite(const Extended& x) {
    // A subnormal's exponent is that of the smallest normal.
    const int shift = wide::countLeadingZeros64(x.sig64);
    const std::int32_t exp = x.biasedExp == 0 ? 1 : x.biasedExp;
    return {x.signBit, exp - shift, x.sig64 << shift};
}

inline constexpr std::uint64_t kHalf64 = 0x8000000000000000u;
inline constexpr std::uint64_t kAllOnes64 = ~std::uint64_t{0};

// The part of roundPack() for a result below the smallest normal (exp <= 0).
Extended roundPackTiny(bool signBit, std::int32_t exp, std::uint64_t sig64, std::uint64_t sigExtra,
                       FpFlags& flags);

// Rounds sig64:sigExtra (sig64 normalised, exponent as in Unpacked) to the
// 64-bit significand, nearest and ties to even, handling extended subnormals,
// underflow (tiny after rounding and inexact) and overflow to infinity.
// Inline, as every operation ends here: a normal result costs a few
// instructions, and the tiny ones go to roundPackTiny().
inline Extended roundPack(bool signBit, std::int32_t exp, std::uint64_t sig64,
                          std::uint64_t sigExtra, FpFlags& flags) {
    if (exp <= 0) {
        return roundPackTiny(signBit, exp, sig64, sigExtra, flags);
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

// Normalises a 128-bit significand (non-zero) whose top bit stands for
// 2^(exp - kExtendedBias) and rounds it with roundPack().
Extended normRoundPack(bool signBit, std::int32_t exp, wide::U128 sig, FpFlags& flags);

// An IEEE binary interchange format the extended value can be stored in.
struct BinaryFormat {
    int fracBits;        // 23 for single, 52 for double
    std::int32_t expMax; // all-ones biased exponent: 0xFF, 0x7FF
    std::int32_t bias;   // 127, 1023
};

inline constexpr BinaryFormat kSingleFormat{23, 0xFF, 127};
inline constexpr BinaryFormat kDoubleFormat{52, 0x7FF, 1023};

// For a result below the smallest normal of a binary format (biasedExp <= 0):
// shifts `sig64` to the subnormal position, keeping what falls off in
// `sticky`, and tells whether the result is tiny after rounding (everything
// but a value that rounds up to the smallest normal). `keptBits` is the
// format's significand width with its hidden bit.
bool denormaliseBinary(std::int32_t biasedExp, int keptBits, std::uint64_t& sig64, bool& sticky);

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
    const std::uint64_t keptMax = (std::uint64_t{1} << (format.fracBits + 1)) - 1;
    const int totalBits = format.fracBits == 23 ? 32 : 64;
    const std::uint64_t signPattern = signBit ? std::uint64_t{1} << (totalBits - 1) : 0;

    bool tiny = false;
    if (biasedExp <= 0) {
        tiny = denormaliseBinary(biasedExp, format.fracBits + 1, sig64, sticky);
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

// The NaN an operation on at least one NaN operand returns, as the x87 picks
// it: a quiet NaN over a signalling one, else the larger significand, else
// the positive one; the choice is returned quiet. Signalling NaNs raise invalid.
Extended propagateNaN(const Extended& a, const Extended& b, FpFlags& flags);

// `x` (a NaN) made quiet; a signalling NaN raises invalid.
Extended quietNaN(const Extended& x, FpFlags& flags);

} // namespace airintake::detail
