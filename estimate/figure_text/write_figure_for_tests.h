#pragma once

// Writing a figure with a mask read at run time: what the tests, benchmarks
// and fuzz targets call to try any mask. In the library estimate_for_tests,
// which no program links; the program writes its figures with
// writeFigure<kMask>() (write_figure.h).

#include "estimate/arithmetic/extended.h"
#include "estimate/figure_text/figure_mask.h"

#include <string>
#include <string_view>

namespace airintake {

// Writes the text of FormatFloat at `out`, which has room for
// figureTextCapacity(mask) characters, and returns the end of it.
char* writeFigure(char* out, const FigureMask& mask, const Extended& value, char separator);

// The text writeFigure<kMask>() writes, with `mask` read now: the same
// rules, for any mask of the shape "<blanks>0.<zeros>". Any other shape is a
// programming error: std::invalid_argument.
//   ("   0.00", 359.99997) -> "   360.00"    (" 0.00", 0.125) -> " 0.13"
std::string FormatFloat(std::string_view mask, const Extended& value, char separator);

} // namespace airintake
