// Writing a figure as text with a mask of the shape "<blanks>0.<zeros>":
// first its 18 digits (decimal_digits.cpp), then the layout
// (figure_layout.h), here for masks read at run time and for the general form.

#include "estimate/format_figure.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace airintake {
namespace detail {

namespace {

// The general form keeps 15 significant digits of the 18.
constexpr int kGeneralFormDigits = 15;
constexpr std::uint64_t kGeneralFormDrop = kPowersOfTen[kSignificantDigits - kGeneralFormDigits];

} // namespace

// At most 15 significant digits, the 15th rounded on the 16th alone, trailing
// zeros dropped, then "E" and the exponent.
char* putGeneralForm(char* out, const DecimalDigits& value, bool negative, char separator) {
    std::uint64_t significant = value.digits / kGeneralFormDrop;
    std::int64_t exponent = value.exponent;
    if ((value.digits / (kGeneralFormDrop / 10)) % 10 >= 5) {
        ++significant;
    }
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

char* writeDigits(char* out, const FigureMask& mask, const DecimalDigits& value, bool negative,
                  char separator) {
    if (value.exponent >= kGeneralFormExponent) {
        return putGeneralForm(out, value, negative, separator);
    }
    return putFixedForm(out, value, negative, mask, separator);
}

} // namespace detail

char* writeFigure(char* out, const FigureMask& mask, const Extended& figure, char separator) {
    return detail::writeFigureIn(out, mask, figure, separator);
}

std::string FormatFloat(std::string_view mask, const Extended& figure, char separator) {
    const FigureMask shape = parseMask(mask);
    std::string text(figureTextCapacity(shape), '\0');
    char* const end = writeFigure(text.data(), shape, figure, separator);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace airintake
