#pragma once

// Private to the engine: a finite value taken apart for arithmetic.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/wide_int.h"

#include <cstdint>

namespace airintake::detail {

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

} // namespace airintake::detail
