#pragma once

// Private to the engine: every power of ten it uses, each written once. The
// whole powers are exact integers, for the digits of a figure; the extended
// ones are rounded once (generated into power_of_ten_table.inc) and are what
// the scaling multiplies and divides by.

#include "estimate/extended.h"

#include <array>
#include <cstdint>

namespace airintake::detail {

// 10^0 to 10^18: a figure's 18 digits are below 10^18.
inline constexpr std::array<std::uint64_t, 19> kPowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

#include "estimate/power_of_ten_table.inc"

} // namespace airintake::detail
