// The general form of a figure's text, for figures of 10^18 or more; the
// mask's form is laid out in figure_layout.h.

#include "estimate/figure_text/figure_layout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace airintake::detail {

namespace {

// The general form keeps 15 significant digits of the 18.
constexpr int kGeneralFormDigits = 15;

} // namespace

char* putGeneralForm(char* out, const DecimalDigits& value, bool negative, char separator) {
    // The kept digits and the one after them, which rounds them.
    const std::uint64_t withNextDigit =
        value.digits / kPowersOfTen[kSignificantDigits - kGeneralFormDigits - 1];
    std::uint64_t significant = roundOnNextDigit(withNextDigit);
    std::int64_t exponent = value.exponent;
    if (significant == kPowersOfTen[kGeneralFormDigits]) {
        significant = kPowersOfTen[kGeneralFormDigits - 1];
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
        out = std::copy(digits + 1, digitsEnd, out);
    }
    *out++ = 'E';
    return std::to_chars(out, out + 6, exponent).ptr;
}

} // namespace airintake::detail
