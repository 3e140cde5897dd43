#pragma once

#include "estimate/arithmetic/extended.h"

#include <string_view>

namespace airintake {

// Reads a figure typed by the user. Blanks (spaces only, not tabs) may stand
// around it; an optional sign; digits with at most one `separator`; an
// optional exponent "E"/"e" with optional sign and digits. The digits are
// accumulated in extended precision and scaled by powers of ten, each step
// rounded to extended. Raises EConvertError quoting the whole text when it is
// not a figure or its value overflows the extended range.
//   "3.6" -> 36 / 10 rounded to extended     "." -> 0     "1e" -> 1
//   "" , "1 000", "\t1", "1e5000" -> EConvertError
Extended StrToFloat(std::string_view text, char separator);

} // namespace airintake
