#pragma once

// How writeFigure() lays out a figure's 18 digits in a mask; write_figure.h
// is its entry, built for the program's masks. Templated on the mask's type,
// so that the one layout serves a mask read at run time (FigureMask) and one
// fixed when compiling (CompiledMask), whose counts then fold into the code.
// Private to the figure texts and their tests.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/wide_int.h"
#include "estimate/figure_text/decimal_digits.h"
#include "estimate/figure_text/figure_mask.h"
#include "estimate/figure_text/power_of_ten_table.h"
#include "estimate/figure_text/write_figure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace airintake::detail {

// A mask known when the program is compiled, read as a FigureMask is: the
// layout then works out its counts at compile time.
template <FigureMask kMask> struct CompiledMask {
    static constexpr std::size_t blanks = kMask.blanks;
    static constexpr std::size_t decimals = kMask.decimals;
};

// A figure with 18 or more digits before the decimal point leaves its mask.
inline constexpr int kGeneralFormExponent = 18;

// Dividing by 10^k as a multiplication, which takes a fraction of the time
// of a division: with l the bit length of 10^k and m = ceil(2^(63 + l) / 10^k),
// below 2^64, floor(n * m / 2^(63 + l)) is floor(n / 10^k) for every n below
// 2^60, and 18 digits are. Why: m * 10^k = 2^(63 + l) + e with e < 10^k, so
// n * m / 2^(63 + l) exceeds n / 10^k by less than n / 2^(63 + l) < 2^-(3 + l),
// which is less than 1 / 10^k: too little to reach the next whole number.
struct PowerOfTenReciprocal {
    std::uint64_t multiplier = 0; // m
    int shiftAbove64 = 0;         // l - 1: the product's high half is shifted by this
};

inline constexpr std::array<PowerOfTenReciprocal, 19> kPowerOfTenReciprocals = [] {
    std::array<PowerOfTenReciprocal, 19> reciprocals{};
    for (std::size_t k = 1; k < reciprocals.size(); ++k) {
        const std::uint64_t divisor = kPowersOfTen[k];
        const auto length = static_cast<int>(std::bit_width(divisor));
        // Long division of 2^(63 + length) by the divisor, one bit at a time.
        std::uint64_t quotient = 0;
        std::uint64_t remainder = 1;
        for (int bit = 0; bit < 63 + length; ++bit) {
            remainder <<= 1;
            quotient <<= 1;
            if (remainder >= divisor) {
                remainder -= divisor;
                quotient |= 1u;
            }
        }
        reciprocals[k] = {quotient + (remainder != 0 ? 1u : 0u), length - 1};
    }
    return reciprocals;
}();

// floor(n / 10^k) for n below 2^60 and k up to 18.
inline std::uint64_t divideByPowerOfTen(std::uint64_t n, std::size_t k) {
    if (k == 0) {
        return n;
    }
    const PowerOfTenReciprocal& reciprocal = kPowerOfTenReciprocals[k];
    return wide::multiply64(n, reciprocal.multiplier).hi >> reciprocal.shiftAbove64;
}

// "00", "01", ... "99": digits are written two at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Eight blanks a store, as a call to fill a few bytes costs more than the
// bytes: the last group may run past `count` into the room the digits are
// written over next (figureTextCapacity() counts 18 whole digits after them).
inline char* putBlanks(char* out, std::size_t count) {
    for (std::size_t written = 0; written < count; written += 8) {
        std::memcpy(out + written, "        ", 8);
    }
    return out + count;
}

// Digits rounded on the one digit after them, which `withNextDigit` holds
// last: 5 or more rounds up, so halves go away from zero. 1234|5 -> 1235
constexpr std::uint64_t roundOnNextDigit(std::uint64_t withNextDigit) {
    return withNextDigit / 10 + (withNextDigit % 10 >= 5 ? 1u : 0u);
}

// Writes the last `width` digits of `value`, zeros in front, from the last
// digit back, and returns what is left of `value` above them.
inline std::uint64_t putLastDigits(char* out, std::uint64_t value, std::size_t width) {
    char* digit = out + width;
    for (; digit - out >= 2; value /= 100) {
        digit -= 2;
        std::memcpy(digit, &kDigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
    }
    if (digit != out) {
        *out = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return value;
}

// The mask's form: the whole digits and `decimals` decimals of |x|, rounded on
// the next digit alone (roundOnNextDigit).
// Worked in integers: `pointShift` of the 18 digits lie after the point, and
// below 10^18 there are never more than 18 whole digits, so it is not negative.
template <class Mask>
char* putFixedForm(char* out, const DecimalDigits& value, bool negative, const Mask& mask,
                   char separator) {
    const std::size_t decimals = mask.decimals;
    const auto pointShift = static_cast<std::size_t>(kSignificantDigits - 1 - value.exponent);
    // d0.d1... x 10^exponent has exponent + 1 whole digits, and a zero has one.
    std::size_t wholeDigits = value.exponent > 0 ? static_cast<std::size_t>(value.exponent) + 1 : 1;
    // |x| is whole + units / 10^decimals. Where the decimals are rounded,
    // `units` holds all of |x| and the digit writing splits it at the point.
    std::uint64_t whole = 0;
    std::uint64_t units = 0;
    if (pointShift <= decimals) {
        // Nothing to round, but |x| in units may not fit in 64 bits.
        const std::uint64_t unit = kPowersOfTen[pointShift];
        whole = value.digits / unit;
        units = value.digits % unit * kPowersOfTen[decimals - pointShift];
    } else if (pointShift <= decimals + kSignificantDigits) {
        // Of the digits past the kept decimals only the first one counts.
        const std::uint64_t kept = divideByPowerOfTen(value.digits, pointShift - decimals - 1);
        units = roundOnNextDigit(kept);
        // Here wholeDigits + decimals is at most 17; the rounding may carry
        // into one more whole digit (9.996 -> 10.00).
        if (units >= kPowersOfTen[wholeDigits + decimals]) {
            ++wholeDigits;
        }
    }

    if (negative && (whole != 0 || units != 0)) {
        *out++ = '-';
    }
    out = putBlanks(out, mask.blanks);
    char* const point = out + wholeDigits;
    *point = separator;
    const std::uint64_t aboveDecimals = putLastDigits(point + 1, units, decimals);
    putLastDigits(out, whole + aboveDecimals, wholeDigits);
    return point + 1 + decimals;
}

// The general form, for figures of 10^18 or more: at most 15 significant
// digits, the 15th rounded on the 16th (roundOnNextDigit), trailing zeros
// dropped, then "E" and the exponent. In figure_layout.cpp.
char* putGeneralForm(char* out, const DecimalDigits& value, bool negative, char separator);

// The text of a finite, non-zero value from its 18 digits: the general form
// from 10^18 on, else the mask's. The exhaustive test lays out the general
// path's digits with it too.
template <class Mask>
char* putDigits(char* out, const Mask& mask, const DecimalDigits& value, bool negative,
                char separator) {
    if (value.exponent >= kGeneralFormExponent) {
        return putGeneralForm(out, value, negative, separator);
    }
    return putFixedForm(out, value, negative, mask, separator);
}

// writeFigure() with a mask of either kind.
template <class Mask>
char* writeFigureWith(char* out, const Mask& mask, const Extended& value, char separator) {
    if (isNaN(value)) {
        return std::copy_n("NAN", 3, out);
    }
    if (isInf(value)) {
        return value.signBit ? std::copy_n("-INF", 4, out) : std::copy_n("INF", 3, out);
    }
    // The engine never makes a zero significand with a non-zero exponent, but
    // a value is taken as the operations take it, and that is zero.
    if (value.sig64 == 0) {
        return putFixedForm(out, DecimalDigits{0, 0}, false, mask, separator);
    }
    const DecimalDigits digits = eighteenDigits(Extended{false, value.biasedExp, value.sig64});
    return putDigits(out, mask, digits, value.signBit, separator);
}

} // namespace airintake::detail

namespace airintake {

template <FigureMask kMask> char* writeFigure(char* out, const Extended& value, char separator) {
    return detail::writeFigureWith(out, detail::CompiledMask<kMask>{}, value, separator);
}

} // namespace airintake
