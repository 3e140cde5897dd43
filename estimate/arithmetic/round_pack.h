#pragma once

// Private to the engine: rounding a result to extended, where every
// operation ends. Whether it goes up is decided by roundsUpToEven() alone.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"
#include "estimate/arithmetic/nearest_even.h"
#include "estimate/arithmetic/wide_int.h"

#include <cstdint>

namespace airintake::detail {

inline constexpr std::uint64_t kHalf64 = 0x8000000000000000u;
inline constexpr std::uint64_t kAllOnes64 = ~std::uint64_t{0};

// The part of roundPack() for a result below the smallest normal (exp <= 0).
Extended roundPackTiny(bool signBit, std::int32_t exp, std::uint64_t sig64, std::uint64_t sigExtra,
                       FpFlags& flags);

// Rounds sig64:sigExtra (sig64 normalised, exponent as in Unpacked) to the
// 64-bit significand, nearest and ties to even, handling extended subnormals,
// underflow (tiny after rounding and inexact) and overflow to infinity.
// Inline: every operation ends here; tiny results go to roundPackTiny().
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

} // namespace airintake::detail
