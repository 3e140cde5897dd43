// Writing a figure as text with a mask of the shape "<blanks>0.<zeros>".

#include "estimate/figure_text.h"

#include "estimate/power_of_ten.h"

#include <algorithm>
#include <bit>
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

// A mask that is not blanks, "0", "." and at least one "0" is a programming
// error, not something a user can type, hence not an EConvertError.
MaskShape parseMask(std::string_view mask) {
    MaskShape shape;
    while (shape.blanks < mask.size() && mask[shape.blanks] == ' ') {
        ++shape.blanks;
    }
    const std::string_view rest = mask.substr(shape.blanks);
    const bool zerosOnly = rest.size() > 2 && std::all_of(rest.begin() + 2, rest.end(),
                                                          [](char c) { return c == '0'; });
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
        if (compare(whole, lowest) < 0) {
            --exponent;
        } else if (compare(whole, highest) > 0) {
            ++exponent;
        } else if (compare(whole, highest) == 0) {
            return {kTenToSeventeen, exponent + 1}; // rounding carried into a 19th digit
        } else {
            return {integralToUint64(whole), exponent};
        }
    }
    throw std::logic_error("FormatFloat: decimal exponent did not settle");
}

// Adds one unit in the last place of a string of decimal digits; a carry out
// of the first digit adds a leading "1".
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The mask's form: the whole digits and `decimals` decimals of |x|, rounded on
// the next digit alone (5 or more rounds up, so halves go away from zero).
std::string fixedForm(const DecimalDigits& value, bool negative, const MaskShape& shape,
                      char separator) {
    std::string digits = std::to_string(value.digits);
    auto wholeCount = static_cast<std::ptrdiff_t>(value.exponent) + 1;
    const auto decimals = static_cast<std::ptrdiff_t>(shape.decimals);
    if (wholeCount < -decimals) {
        digits = "0"; // every digit lies past the rounding digit
        wholeCount = 1;
    } else if (wholeCount < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - wholeCount), '0');
        wholeCount = 1;
    }
    const auto kept = static_cast<std::size_t>(wholeCount + decimals);
    if (digits.size() <= kept) {
        digits.resize(kept + 1, '0');
    }
    const bool roundUp = digits[kept] >= '5';
    digits.resize(kept);
    if (roundUp) {
        incrementDigits(digits);
        wholeCount += static_cast<std::ptrdiff_t>(digits.size() - kept);
    }

    const auto whole = static_cast<std::size_t>(wholeCount);
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), whole - 1);
    const bool isZeroText = digits.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !isZeroText ? "-" : "";
    text.append(shape.blanks, ' ');
    text.append(digits, firstSignificant, whole - firstSignificant);
    text += separator;
    text.append(digits, whole, std::string::npos);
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
