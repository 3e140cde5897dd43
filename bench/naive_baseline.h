#pragma once

#include <string>

namespace airintake::bench {

// The estimate written the obvious way, with the host's long double, strtold
// and snprintf. It is not exact (no single-precision stores, the C locale's
// decimal point, snprintf's own rounding); it only sets the speed that the
// exact engine must at least match.

struct NaiveTexts {
    std::string inletArea;
    std::string inletPair;
    std::string outlet;
};

// strtold on the whole text, blanks around it allowed; throws
// std::invalid_argument for anything else.
long double naiveReadFigure(const std::string& text);

// snprintf with "%.2Lf" after `leadingBlanks` blanks.
std::string naiveFormatFigure(const char* leadingBlanks, long double figure);

// Reads the power and then the speed, evaluates the same thirteen steps in
// long double with sqrtl and builds the three texts with snprintf. Throws
// std::domain_error for a zero speed or area.
NaiveTexts naiveEstimate(const std::string& speedText, const std::string& powerText);

} // namespace airintake::bench
