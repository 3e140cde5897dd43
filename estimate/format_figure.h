#pragma once

#include "estimate/decimal_digits.h"
#include "estimate/extended.h"
#include "estimate/figure_layout.h"
#include "estimate/figure_mask.h"

#include <string>
#include <string_view>

namespace airintake {

// Writes FormatFloat's text at `out`, which has room for
// figureTextCapacity(mask) characters, and returns the end of it.
char* writeFigure(char* out, const FigureMask& mask, const Extended& figure, char separator);

// The same with a mask fixed when compiling, whose layout is then worked out
// by the compiler: writeFigure<parseMask("   0.00")>(out, figure, '.').
template <FigureMask kMask> char* writeFigure(char* out, const Extended& figure, char separator) {
    return detail::writeFigureIn(out, CompiledMask<kMask>{}, figure, separator);
}

// Lays out `figure` with one of the masks "   0.00" or " 0.00": a "-" first for
// a negative figure that does not round to zero, the mask's leading blanks,
// the whole digits, `separator` and two decimals rounded half away from zero.
// Figures of 10^18 or more take the general form with 15 significant digits
// ("5.14285709513435E20"); NaN is "NAN", infinities "INF" and "-INF".
//   ("   0.00", 359.99997) -> "   360.00"    (" 0.00", 0.125) -> " 0.13"
std::string FormatFloat(std::string_view mask, const Extended& figure, char separator);

namespace detail {

// The text of a finite, non-zero figure from its 18 digits: writeFigure()
// after eighteenDigits(). The exhaustive test lays out the general path's
// digits with it.
char* writeDigits(char* out, const FigureMask& mask, const DecimalDigits& value, bool negative,
                  char separator);

} // namespace detail

} // namespace airintake
