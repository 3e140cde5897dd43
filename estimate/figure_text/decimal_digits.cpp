#include "estimate/figure_text/decimal_digits.h"

#include "estimate/arithmetic/compare.h"
#include "estimate/arithmetic/nearest_even.h"
#include "estimate/arithmetic/round_to_integral.h"
#include "estimate/arithmetic/unpacked.h"
#include "estimate/arithmetic/wide_int.h"
#include "estimate/figure_text/power_of_ten.h"
#include "estimate/figure_text/power_of_ten_table.h"

#include <stdexcept>

namespace airintake::detail {
namespace {

// The bounds of 18 digits.
constexpr std::uint64_t kTenToSeventeen = kPowersOfTen[kSignificantDigits - 1];
constexpr std::uint64_t kTenToEighteen = kPowersOfTen[kSignificantDigits];

// 10^power is exact in extended while 5^power fits in 64 bits.
constexpr int kLargestExactPower = 27;

constexpr std::uint64_t kPowersOfFive[kLargestExactPower + 1] = {
    1u,
    5u,
    25u,
    125u,
    625u,
    3125u,
    15625u,
    78125u,
    390625u,
    1953125u,
    9765625u,
    48828125u,
    244140625u,
    1220703125u,
    6103515625u,
    30517578125u,
    152587890625u,
    762939453125u,
    3814697265625u,
    19073486328125u,
    95367431640625u,
    476837158203125u,
    2384185791015625u,
    11920928955078125u,
    59604644775390625u,
    298023223876953125u,
    1490116119384765625u,
    7450580596923828125u,
};

// The exponent e of 2^e <= |x| < 2^(e+1), for a finite non-zero x; subnormals
// included, as their integer bit is clear.
int binaryExponent(const Extended& x) {
    return unpackFinite(x).exp - kExtendedBias;
}

// floor(e * log10(2)) with log10(2) ~ 1292913986 / 2^32: never too high for a
// positive e, and off by at most one anywhere, which the caller corrects.
int estimateDecimalExponent(int binaryExp) {
    constexpr std::int64_t kLog10Of2Scaled = 1292913986;
    return static_cast<int>((static_cast<std::int64_t>(binaryExp) * kLog10Of2Scaled) >> 32);
}

// x * 10^power, exact: the 128-bit `sig` times 2^`shift`.
struct ExactProduct {
    wide::U128 sig;
    int shift = 0;
};

ExactProduct timesPowerOfTen(const Unpacked& x, int power) {
    // 10^power = 5^power * 2^power; x = sig64 * 2^(exp - bias - 63).
    return {wide::multiply64(x.sig64, kPowersOfFive[power]), x.exp - kExtendedBias - 63 + power};
}

int bitLength(wide::U128 x) {
    return x.hi != 0 ? 128 - wide::countLeadingZeros64(x.hi) : 64 - wide::countLeadingZeros64(x.lo);
}

// floor(product) for a product below 2^64.
std::uint64_t wholePart(const ExactProduct& product) {
    if (product.shift >= 0) {
        return product.sig.lo << product.shift;
    }
    return wide::shiftRight(product.sig, -product.shift).lo;
}

// What the general path makes of the product: mul() rounds it to the 64 bits
// of an extended significand, then roundToIntegral() to a whole number; both
// to nearest, ties to even. The product lies below 2^64.
std::uint64_t roundedTwice(ExactProduct product) {
    std::uint64_t sig64 = product.sig.lo;
    const int excess = bitLength(product.sig) - 64;
    if (excess > 0) {
        const std::uint64_t dropped = product.sig.lo & ((std::uint64_t{1} << excess) - 1);
        sig64 = wide::shiftRight(product.sig, excess).lo;
        product.shift += excess;
        if (roundsUpToEven(dropped, std::uint64_t{1} << (excess - 1), (sig64 & 1u) != 0)) {
            ++sig64;
            if (sig64 == 0) { // carried out of the 64 bits: 2^64
                sig64 = kIntegerBit;
                ++product.shift;
            }
        }
    }
    if (product.shift >= 0) {
        return sig64 << product.shift;
    }
    // At least 10^17 means at most 64 - 57 fraction bits here.
    const int fractionBits = -product.shift;
    std::uint64_t whole = sig64 >> fractionBits;
    const std::uint64_t fraction = sig64 & ((std::uint64_t{1} << fractionBits) - 1);
    if (roundsUpToEven(fraction, std::uint64_t{1} << (fractionBits - 1), (whole & 1u) != 0)) {
        ++whole;
    }
    return whole;
}

} // namespace

// Out of line: rare, and inlined it would cost every exact-path call the
// saving of the registers it needs.
[[gnu::noinline]] DecimalDigits digitsByGeneralScaling(const Extended& magnitude) {
    const Extended lowest = extendedFromUint64(kTenToSeventeen);
    const Extended highest = extendedFromUint64(kTenToEighteen);
    int exponent = estimateDecimalExponent(binaryExponent(magnitude));
    // Two redoes are more than enough: the guess is off by one at most, and
    // the rounding error of three steps is far below one unit of 10^17.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FpFlags quiet;
        const Extended scaled =
            scaleByPowerOfTen(magnitude, kSignificantDigits - 1 - exponent, quiet);
        const Extended whole = roundToIntegral(scaled, quiet);
        const Ordering againstHighest = compare(whole, highest);
        if (compare(whole, lowest) == Ordering::less) {
            --exponent;
        } else if (againstHighest == Ordering::greater) {
            ++exponent;
        } else if (againstHighest == Ordering::equal) {
            return {kTenToSeventeen, exponent + 1}; // rounding carried into a 19th digit
        } else {
            return {integralToUint64(whole), exponent};
        }
    }
    throw std::logic_error("FormatFloat: decimal exponent did not settle");
}

// Why this gives the general path's digits: the guess g is floor(e log10 2)
// for every binary exponent e met here, so the true decimal exponent k is g
// or g + 1, and it is settled exactly, on the unrounded product, before
// anything is rounded. Where the general path starts from g = k - 1, its
// product x * 10^(17 - g) is at least 10^18, so either it rounds above 10^18
// and the general path moves to k, or it rounds to exactly 10^18, in which
// case x * 10^(17 - k) lies within 0.06 of 10^17, rounds to 10^17, and both
// paths give 10^17 with exponent k. The exhaustive test over every single
// (ctest -L slow) checks this.
std::optional<DecimalDigits> digitsByExactScaling(const Extended& magnitude) {
    const Unpacked x = unpackFinite(magnitude);
    const int guess = estimateDecimalExponent(x.exp - kExtendedBias);
    const int maxExponent = kSignificantDigits - 1;
    if (guess < maxExponent - kLargestExactPower || guess > maxExponent) {
        return std::nullopt;
    }
    int exponent = guess;
    ExactProduct product = timesPowerOfTen(x, maxExponent - exponent);
    if (wholePart(product) >= kTenToEighteen) {
        ++exponent;
        if (exponent > maxExponent) {
            return std::nullopt; // 10^18 or more: beyond the exact powers
        }
        product = timesPowerOfTen(x, maxExponent - exponent);
    }
    const std::uint64_t whole = roundedTwice(product);
    if (whole == kTenToEighteen) {
        return DecimalDigits{kTenToSeventeen, exponent + 1}; // carried into a 19th digit
    }
    return DecimalDigits{whole, exponent};
}

DecimalDigits eighteenDigits(const Extended& magnitude) {
    if (const std::optional<DecimalDigits> exact = digitsByExactScaling(magnitude)) {
        return *exact;
    }
    return digitsByGeneralScaling(magnitude);
}

} // namespace airintake::detail
