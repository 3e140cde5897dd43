/*
 * Turns two typed figures into three finished texts in one pass: both are parsed, run through a
 * chain of long double steps and printed. Bad input leaves as an exception before any text is
 * built. The estimate shares the figure reader but prints through a file-local helper, not through
 * the single-figure formatter.
 */
#include "bench/naive_baseline.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace airintake::bench {

namespace {

// Every argument arrives as long double, as %Lf requires, even a literal 0; snprintf ignores those
// the format does not use.
std::string printed(const char* format, long double a, long double b, long double c = 0) {
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof buffer, format, a, b, c);
    if (length < 0) {
        throw std::runtime_error("snprintf failed");
    }
    // snprintf returns the untruncated length, so it is capped at the 255 characters the buffer
    // can hold.
    return std::string(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

} // namespace

long double naiveReadFigure(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtold sets errno on a range error but never clears it, so a stale ERANGE would reject a
    // good figure.
    errno = 0;
    const long double value = std::strtold(begin, &end);
    if (end == begin || errno == ERANGE) {
        throw std::invalid_argument(text);
    }
    while (*end == ' ') {
        ++end;
    }
    if (*end != '\0') {
        throw std::invalid_argument(text);
    }
    return value;
}

std::string naiveFormatFigure(const char* leadingBlanks, long double figure) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%s%.2Lf", leadingBlanks, figure);
    if (length < 0) {
        throw std::runtime_error("snprintf failed");
    }
    return std::string(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

NaiveTexts naiveEstimate(const std::string& speedText, const std::string& powerText) {
    const long double power = naiveReadFigure(powerText);
    const long double speed = naiveReadFigure(speedText);
    if (speed == 0) {
        throw std::domain_error("Floating point division by zero");
    }
    // For 100 and 70: 1 / 27.78 = 0.036, giving an area of 360.
    const long double reciprocalSpeed = 1.0L / (speed / 3.6L);
    const long double area = reciprocalSpeed * 10000.0L * power / 70.0L;
    // A zero power ends here; otherwise pairHeight would be 0 / 0.
    if (area == 0) {
        throw std::domain_error("Invalid floating point operation");
    }
    const long double side = sqrtl(area);
    const long double pairWidth = side * 1.3L;
    const long double pairHeight = area / pairWidth;
    const long double outlet = area * 1.2L;
    const long double outletSide = sqrtl(outlet);
    const long double outletWidth = outletSide * 2.0L;
    const long double outletHeight = outlet / outletWidth;

    NaiveTexts texts;
    texts.inletArea = printed("   %.2Lf cm2", area, 0);
    texts.inletPair = printed(" Duas entradas de  %.2Lf x %.2Lf cm", pairWidth * 0.5L, pairHeight);
    texts.outlet =
        printed("   %.2Lf cm2 ou    %.2Lf x    %.2Lf cm ", outlet, outletWidth, outletHeight);
    return texts;
}

} // namespace airintake::bench
