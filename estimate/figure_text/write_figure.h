#pragma once

// Writing a figure: a value laid out as text with a mask.

#include "estimate/arithmetic/extended.h"
#include "estimate/figure_text/figure_layout.h"
#include "estimate/figure_text/figure_mask.h"

#include <string>
#include <string_view>

namespace airintake {

// Writes FormatFloat's text at `out`, which has room for
// figureTextCapacity(mask) characters, and returns the end of it.
char* writeFigure(char* out, const FigureMask& mask, const Extended& value, char separator);

// The same with a mask fixed when compiling, whose layout the compiler then
// works out: writeFigure<parseMask("   0.00")>(out, value, '.'). The
// estimate writes its figures with it.
template <FigureMask kMask> char* writeFigure(char* out, const Extended& value, char separator) {
    return detail::writeFigureWith(out, detail::CompiledMask<kMask>{}, value, separator);
}

// Writes `value` with one of the masks "   0.00" or " 0.00": a "-" first for
// a negative value that does not round to zero, the mask's leading blanks,
// the whole digits, `separator` and two decimals rounded half away from zero.
// Values of 10^18 or more take the general form with 15 significant digits
// ("5.14285709513435E20"); NaN is "NAN", infinities "INF" and "-INF".
//   ("   0.00", 359.99997) -> "   360.00"    (" 0.00", 0.125) -> " 0.13"
std::string FormatFloat(std::string_view mask, const Extended& value, char separator);

} // namespace airintake
