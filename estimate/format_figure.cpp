// Writing a figure as text with a mask of the shape "<blanks>0.<zeros>":
// first its 18 digits (decimal_digits.cpp), then the layout.

#include "estimate/format_figure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace airintake {
namespace {

using detail::DecimalDigits;
using detail::kSignificantDigits;

// A figure with 18 or more digits before the decimal point leaves its mask.
constexpr int kGeneralFormExponent = 18;
// The general form keeps 15 significant digits of the 18.
constexpr std::uint64_t kGeneralFormDrop = 1000;
constexpr std::uint64_t kTenToFifteen = 1000000000000000u;
constexpr std::uint64_t kTenToFourteen = 100000000000000u;

constexpr std::uint64_t kPowersOfTen[] = {1u,
                                          10u,
                                          100u,
                                          1000u,
                                          10000u,
                                          100000u,
                                          1000000u,
                                          10000000u,
                                          100000000u,
                                          1000000000u,
                                          10000000000u,
                                          100000000000u,
                                          1000000000000u,
                                          10000000000000u,
                                          100000000000000u,
                                          1000000000000000u,
                                          10000000000000000u,
                                          100000000000000000u,
                                          1000000000000000000u};

constexpr std::uint64_t powerOfTen(std::size_t exponent) {
    return kPowersOfTen[exponent];
}

char* put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// Eight blanks a store, as a call to fill a few bytes costs more than the
// bytes: the last group may run past `count` into the room the digits are
// written over next (figureTextCapacity() counts 18 whole digits after them).
char* putBlanks(char* out, std::size_t count) {
    for (std::size_t written = 0; written < count; written += 8) {
        std::memcpy(out + written, "        ", 8);
    }
    return out + count;
}

// "00", "01", ... "99": digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `width` digits of `value`, zeros in front, from the last
// digit back, and returns what is left of `value` above them.
std::uint64_t putLastDigits(char* out, std::uint64_t value, std::size_t width) {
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
// the next digit alone (5 or more rounds up, so halves go away from zero).
// Worked in integers: `pointShift` of the 18 digits lie after the point, and
// below 10^18 there are never more than 18 whole digits, so it is not negative.
char* putFixedForm(char* out, const DecimalDigits& value, bool negative, const FigureMask& mask,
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
        const std::uint64_t unit = powerOfTen(pointShift);
        whole = value.digits / unit;
        units = value.digits % unit * powerOfTen(decimals - pointShift);
    } else if (pointShift <= decimals + kSignificantDigits) {
        // Of the digits past the kept decimals only the first one counts.
        const std::uint64_t kept = value.digits / powerOfTen(pointShift - decimals - 1);
        units = kept / 10 + (kept % 10 >= 5 ? 1u : 0u);
        // Here wholeDigits + decimals is at most 17; the rounding may carry
        // into one more whole digit (9.996 -> 10.00).
        if (units >= powerOfTen(wholeDigits + decimals)) {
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

// The general form: at most 15 significant digits, the 15th rounded on the
// 16th alone, trailing zeros dropped, then "E" and the exponent.
char* putGeneralForm(char* out, const DecimalDigits& value, bool negative, char separator) {
    std::uint64_t significant = value.digits / kGeneralFormDrop;
    int exponent = value.exponent;
    if ((value.digits / (kGeneralFormDrop / 10)) % 10 >= 5) {
        ++significant;
    }
    if (significant == kTenToFifteen) {
        significant = kTenToFourteen;
        ++exponent;
    }
    while (significant % 10 == 0) {
        significant /= 10;
    }
    char digits[20] = {};
    char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, significant).ptr;

    if (negative) {
        *out++ = '-';
    }
    *out++ = digits[0];
    if (digitsEnd - digits > 1) {
        *out++ = separator;
        out = put(out,
                  std::string_view(digits + 1, static_cast<std::size_t>(digitsEnd - digits - 1)));
    }
    *out++ = 'E';
    return std::to_chars(out, out + 6, exponent).ptr;
}

// The engine never makes a zero significand with a non-zero exponent, but a
// figure is taken by its value, as the operations take it, and that is zero.
bool hasZeroValue(const Extended& x) {
    return x.sig64 == 0;
}

} // namespace

namespace detail {

char* writeDigits(char* out, const FigureMask& mask, const DecimalDigits& value, bool negative,
                  char separator) {
    if (value.exponent >= kGeneralFormExponent) {
        return putGeneralForm(out, value, negative, separator);
    }
    return putFixedForm(out, value, negative, mask, separator);
}

} // namespace detail

char* writeFigure(char* out, const FigureMask& mask, const Extended& figure, char separator) {
    if (isNaN(figure)) {
        return put(out, "NAN");
    }
    if (isInf(figure)) {
        return put(out, figure.signBit ? "-INF" : "INF");
    }
    if (hasZeroValue(figure)) {
        return putFixedForm(out, DecimalDigits{0, 0}, false, mask, separator);
    }
    Extended magnitude = figure;
    magnitude.signBit = false;
    return detail::writeDigits(out, mask, detail::eighteenDigits(magnitude), figure.signBit,
                               separator);
}

std::string FormatFloat(std::string_view mask, const Extended& figure, char separator) {
    const FigureMask shape = parseMask(mask);
    std::string text(figureTextCapacity(shape), '\0');
    char* const end = writeFigure(text.data(), shape, figure, separator);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace airintake
