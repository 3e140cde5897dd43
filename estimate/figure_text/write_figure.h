#pragma once

// Writing a figure: a value laid out as text with a mask.

#include "estimate/arithmetic/extended.h"
#include "estimate/figure_text/figure_mask.h"

namespace airintake {

// The two masks the program writes its figures with.
inline constexpr FigureMask kWideFigureMask = parseMask("   0.00");
inline constexpr FigureMask kNarrowFigureMask = parseMask(" 0.00");

// Writes `value` at `out`, which has room for figureTextCapacity(kMask)
// characters, with a mask fixed when compiling, and returns the end of the
// text: a "-" first for a negative value that does not round to zero, the
// mask's leading blanks, the whole digits, `separator` and the mask's
// decimals rounded half away from zero. Values of 10^18 or more take the
// general form with 15 significant digits ("5.14285709513435E20"); NaN is
// "NAN", infinities "INF" and "-INF".
//   ("   0.00", 359.99997) -> "   360.00"    (" 0.00", 0.125) -> " 0.13"
// Built for the program's two masks; the layout it is made from
// (figure_layout.h) gives it for any other.
template <FigureMask kMask> char* writeFigure(char* out, const Extended& value, char separator);

extern template char* writeFigure<kWideFigureMask>(char*, const Extended&, char);
extern template char* writeFigure<kNarrowFigureMask>(char*, const Extended&, char);

} // namespace airintake
