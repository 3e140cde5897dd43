#pragma once

#include "estimate/arithmetic/binary_format.h"
#include "estimate/arithmetic/fp_flags.h"

#include <cstdint>

namespace airintake {

// The 80-bit extended format: sign, 15-bit biased exponent and a 64-bit
// significand whose integer bit (bit 63) is explicit. A normal number has the
// integer bit set; a subnormal (biasedExp 0) has it clear; biasedExp 0x7FFF
// with a zero fraction is an infinity, with a non-zero fraction a NaN (quiet
// when bit 62 is set). Only canonical encodings are produced.
struct Extended {
    bool signBit = false;
    std::uint16_t biasedExp = 0;
    std::uint64_t sig64 = 0;

    friend bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr int kExtendedBias = 0x3FFF;
inline constexpr std::uint16_t kExtendedMaxExp = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000u;

// The x87 "real indefinite": what an invalid operation returns.
inline constexpr Extended kDefaultNaN{true, kExtendedMaxExp, 0xC000000000000000u};

constexpr bool isNaN(const Extended& x) {
    return x.biasedExp == kExtendedMaxExp && (x.sig64 & ~kIntegerBit) != 0;
}
constexpr bool isSignalingNaN(const Extended& x) {
    return isNaN(x) && (x.sig64 & kQuietBit) == 0;
}
constexpr bool isInf(const Extended& x) {
    return x.biasedExp == kExtendedMaxExp && (x.sig64 & ~kIntegerBit) == 0;
}
constexpr bool isZero(const Extended& x) {
    return x.biasedExp == 0 && x.sig64 == 0;
}
// A normal number: neither zero, subnormal, infinite nor NaN, with its integer
// bit set, so that its significand needs no normalising. The operations take
// their short way for these.
constexpr bool isNormal(const Extended& x) {
    // A biased exponent from 1 to 0x7FFE, in one unsigned comparison.
    return static_cast<std::uint16_t>(x.biasedExp - 1) < kExtendedMaxExp - 1 &&
           (x.sig64 & kIntegerBit) != 0;
}

constexpr Extended negate(Extended x) {
    x.signBit = !x.signBit;
    return x;
}

namespace detail {

// `x` (a NaN) made quiet; a signalling NaN raises invalid. Every operation
// that hands a NaN on, and every conversion, makes it so. Out of line: NaNs
// are rare, and the paths that meet them are hot.
Extended quietNaN(const Extended& x, FpFlags& flags);

// extendedFromSingle() for every single; the inline version below keeps only
// the common case for itself.
Extended widenAnySingle(Single x, FpFlags& flags);

} // namespace detail

// Exact conversions in: every single, double and 64-bit integer is an
// extended number. A signalling NaN raises invalid and comes back quiet.
// 1.0f -> {0, 0x3FFF, 0x8000000000000000}
// Inline because every step widens: a normal single only moves its exponent
// and fraction; zeros, subnormals, infinities and NaNs go to the general widening.
inline Extended extendedFromSingle(Single x, FpFlags& flags) {
    constexpr BinaryFormat format = kSingleFormat;
    constexpr auto expMax = static_cast<std::uint32_t>(format.expMax);
    const std::uint32_t expField = (x.bits >> format.fracBits) & expMax;
    if (expField - 1 >= expMax - 1) { // 0 or all ones, in one unsigned comparison
        return detail::widenAnySingle(x, flags);
    }
    const std::uint64_t fraction = x.bits & format.fractionMask();
    return {(x.bits >> (format.totalBits() - 1)) != 0,
            static_cast<std::uint16_t>(expField - format.bias + kExtendedBias),
            kIntegerBit | (fraction << (63 - format.fracBits))};
}
Extended extendedFromDouble(std::uint64_t doubleBits, FpFlags& flags);
Extended extendedFromUint64(std::uint64_t value);

} // namespace airintake
