#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace airintake {

// A mask of the shape "<blanks>0.<zeros>", taken apart once.
struct FigureMask {
    std::size_t blanks = 0;
    std::size_t decimals = 0;
};

// The decimals are worked out in a 64-bit integer beside up to 18 digits.
inline constexpr std::size_t kMaxMaskDecimals = 15;

// "   0.00" -> {3, 2}, " 0.00" -> {1, 2}. Any other shape is a programming
// error, not something a user can type: std::invalid_argument. constexpr, so
// that a mask written in the code is taken apart when it is compiled.
constexpr FigureMask parseMask(std::string_view mask) {
    FigureMask shape;
    while (shape.blanks < mask.size() && mask[shape.blanks] == ' ') {
        ++shape.blanks;
    }
    const std::string_view rest = mask.substr(shape.blanks);
    const bool zerosOnly =
        rest.size() > 2 && rest.size() - 2 <= kMaxMaskDecimals &&
        std::all_of(rest.begin() + 2, rest.end(), [](char c) { return c == '0'; });
    if (!zerosOnly || rest[0] != '0' || rest[1] != '.') {
        throw std::invalid_argument("unsupported FormatFloat mask: '" + std::string(mask) + "'");
    }
    shape.decimals = rest.size() - 2;
    return shape;
}

// The most characters a figure takes with `mask`: the fixed form's sign,
// blanks, 18 whole digits, separator and decimals, or the general form's
// sign, 15 digits, separator and "E-4951".
constexpr std::size_t figureTextCapacity(const FigureMask& mask) {
    return std::max<std::size_t>(1 + mask.blanks + 18 + 1 + mask.decimals, 23);
}

} // namespace airintake
