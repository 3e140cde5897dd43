// Writing a figure as text with a mask of the shape "<blanks>0.<zeros>".

#include "estimate/format_figure.h"

#include "estimate/compare.h"
#include "estimate/integral.h"
#include "estimate/power_of_ten.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace airintake {
namespace {

constexpr int kSignificantDigits = 18;
constexpr std::uint64_t kTenToSeventeen = 100000000000000000u;
constexpr std::uint64_t kTenToEighteen = 1000000000000000000u;

// A figure with 18 or more digits before the decimal point leaves its mask.
constexpr int kGeneralFormExponent = 18;
// The general form keeps 15 significant digits of the 18.
constexpr std::uint64_t kGeneralFormDrop = 1000;
constexpr std::uint64_t kTenToFifteen = 1000000000000000u;
constexpr std::uint64_t kTenToFourteen = 100000000000000u;

// The decimals are worked out in a 64-bit integer beside up to 18 digits.
constexpr std::size_t kMaxDecimals = 15;

struct MaskShape {
    std::size_t blanks = 0;
    std::size_t decimals = 0;
};

// |x| ~ d0.d1...d17 x 10^exponent, with `digits` holding d0...d17 as an
// integer from 10^17 to 10^18 - 1 (or 0 with exponent 0 for a zero).
struct DecimalDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// A mask that is not blanks, "0", "." and one to kMaxDecimals "0" is a
// programming error, not something a user can type, hence not an EConvertError.
MaskShape parseMask(std::string_view mask) {
    MaskShape shape;
    while (shape.blanks < mask.size() && mask[shape.blanks] == ' ') {
        ++shape.blanks;
    }
    const std::string_view rest = mask.substr(shape.blanks);
    const bool zerosOnly =
        rest.size() > 2 && rest.size() - 2 <= kMaxDecimals &&
        std::all_of(rest.begin() + 2, rest.end(), [](char c) { return c == '0'; });
    if (!zerosOnly || rest[0] != '0' || rest[1] != '.') {
        throw std::invalid_argument("unsupported FormatFloat mask: '" + std::string(mask) + "'");
    }
    shape.decimals = rest.size() - 2;
    return shape;
}

// The exponent e of 2^e <= |x| < 2^(e+1), for a finite non-zero x; subnormals
// included, as their integer bit is clear.
int binaryExponent(const Extended& x) {
    const int topBit = 63 - std::countl_zero(x.sig64);
    const int unbiased = (x.biasedExp == 0 ? 1 : x.biasedExp) - kExtendedBias;
    return unbiased - 63 + topBit;
}

// floor(e * log10(2)) with log10(2) ~ 1292913986 / 2^32: never too high for a
// positive e, and off by at most one anywhere, which the caller corrects.
int estimateDecimalExponent(int binaryExp) {
    constexpr std::int64_t kLog10Of2Scaled = 1292913986;
    return static_cast<int>((static_cast<std::int64_t>(binaryExp) * kLog10Of2Scaled) >> 32);
}

// Scales |x| to a whole number of 18 digits with the same rounded steps that
// reading uses, then rounds it to an integer, ties to even. A wrong guess of
// the decimal exponent shows as a result outside [10^17, 10^18] and is redone.
DecimalDigits toEighteenDigits(const Extended& magnitude) {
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

// The mask's form: the whole digits and `decimals` decimals of |x|, rounded on
// the next digit alone (5 or more rounds up, so halves go away from zero).
// Worked in integers: `pointShift` of the 18 digits lie after the point, and
// below 10^18 there are never more than 18 whole digits, so it is not negative.
std::string fixedForm(const DecimalDigits& value, bool negative, const MaskShape& shape,
                      char separator) {
    const std::size_t decimals = shape.decimals;
    const auto pointShift = static_cast<std::size_t>(kSignificantDigits - 1 - value.exponent);
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0; // the kept decimals as an integer
    if (pointShift <= decimals) {
        const std::uint64_t unit = powerOfTen(pointShift);
        whole = value.digits / unit;
        fraction = value.digits % unit * powerOfTen(decimals - pointShift);
    } else if (pointShift <= decimals + kSignificantDigits) {
        // Of the digits past the kept decimals only the first one counts.
        const std::uint64_t kept = value.digits / powerOfTen(pointShift - decimals - 1);
        const std::uint64_t decimalUnit = powerOfTen(decimals);
        const std::uint64_t scaled = kept / 10 + (kept % 10 >= 5 ? 1u : 0u);
        whole = scaled / decimalUnit;
        fraction = scaled % decimalUnit;
    }

    // Laid out in place: this runs six times per estimate, and temporaries of
    // string concatenation were most of its cost.
    const bool isZeroText = whole == 0 && fraction == 0;
    std::string text;
    text.reserve(1 + shape.blanks + 20 + 1 + decimals);
    if (negative && !isZeroText) {
        text += '-';
    }
    text.append(shape.blanks, ' ');
    char digits[24];
    char* const wholeEnd = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    text.append(digits, wholeEnd);
    text += separator;
    char* const fractionEnd = std::to_chars(digits, digits + sizeof digits, fraction).ptr;
    text.append(decimals - static_cast<std::size_t>(fractionEnd - digits), '0');
    text.append(digits, fractionEnd);
    return text;
}

// The general form: at most 15 significant digits, the 15th rounded on the
// 16th alone, trailing zeros dropped, then "E" and the exponent.
std::string generalForm(const DecimalDigits& value, bool negative, char separator) {
    std::uint64_t significant = value.digits / kGeneralFormDrop;
    int exponent = value.exponent;
    if ((value.digits / (kGeneralFormDrop / 10)) % 10 >= 5) {
        ++significant;
    }
    if (significant == kTenToFifteen) {
        significant = kTenToFourteen;
        ++exponent;
    }
    std::string digits = std::to_string(significant);
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = negative ? "-" : "";
    text += digits[0];
    if (digits.size() > 1) {
        text += separator;
        text.append(digits, 1, std::string::npos);
    }
    return text + "E" + std::to_string(exponent);
}

// The engine never makes a zero significand with a non-zero exponent, but a
// figure is taken by its value, as the operations take it, and that is zero.
bool hasZeroValue(const Extended& x) {
    return x.sig64 == 0;
}

} // namespace

std::string FormatFloat(std::string_view mask, const Extended& figure, char separator) {
    const MaskShape shape = parseMask(mask);
    if (isNaN(figure)) {
        return "NAN";
    }
    if (isInf(figure)) {
        return figure.signBit ? "-INF" : "INF";
    }
    if (hasZeroValue(figure)) {
        return fixedForm(DecimalDigits{0, 0}, false, shape, separator);
    }
    Extended magnitude = figure;
    magnitude.signBit = false;
    const DecimalDigits value = toEighteenDigits(magnitude);
    if (value.exponent >= kGeneralFormExponent) {
        return generalForm(value, figure.signBit, separator);
    }
    return fixedForm(value, figure.signBit, shape, separator);
}

} // namespace airintake
