/*
 * Lays out a figure with a mask known only at run time, handing it to the shared layout as an
 * ordinary argument.
 */
#include "estimate/figure_text/write_figure_for_tests.h"

#include "estimate/figure_text/figure_layout.h"

#include <cstddef>

namespace airintake {

char* writeFigure(char* out, const FigureMask& mask, const Extended& value, char separator) {
    return detail::writeFigureWith(out, mask, value, separator);
}

std::string FormatFloat(std::string_view mask, const Extended& value, char separator) {
    const FigureMask shape = parseMask(mask);
    // Sized for the mask's longest text, then cut to the end writeFigure() returns.
    std::string text(figureTextCapacity(shape), '\0');
    char* const end = writeFigure(text.data(), shape, value, separator);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace airintake
