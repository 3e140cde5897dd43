#pragma once

// Private to the engine: every power of ten it uses, each written once. The
// whole powers are exact integers, for the digits of a figure; the extended
// ones are rounded once (generated into power_of_ten_table.inc) and are what
// the scaling multiplies and divides by.

#include "estimate/arithmetic/extended.h"

#include <array>
#include <cstdint>
#include <iterator>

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

#include "estimate/figure_text/power_of_ten_table.inc"

// The extended tables' steps: 10^0 to 10^31, then the multiples of 32 up to
// 480, then those of 512 up to 4608.
inline constexpr int kUnitsSpan = 32;
inline constexpr int kThirtyTwosSpan = 16;
inline constexpr int kFiveTwelvesCount = 10;
static_assert(std::size(kPowerOfTenUnits) == kUnitsSpan);
static_assert(std::size(kPowerOfTenThirtyTwos) == kThirtyTwosSpan);
static_assert(std::size(kPowerOfTenFiveTwelves) == kFiveTwelvesCount);

} // namespace airintake::detail
