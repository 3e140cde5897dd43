// Writing a figure as text with a mask of the shape "<blanks>0.<zeros>":
// first its 18 digits (decimal_digits.cpp), then the layout
// (figure_layout.h), here for masks read at run time.

#include "estimate/figure_text/write_figure.h"

namespace airintake {

char* writeFigure(char* out, const FigureMask& mask, const Extended& value, char separator) {
    return detail::writeFigureWith(out, mask, value, separator);
}

std::string FormatFloat(std::string_view mask, const Extended& value, char separator) {
    const FigureMask shape = parseMask(mask);
    std::string text(figureTextCapacity(shape), '\0');
    char* const end = writeFigure(text.data(), shape, value, separator);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace airintake
