#pragma once

// What only the tests ask of the powers of ten: each tabled one by its power,
// to hold against the host's own reading. Inline, so that no library of the
// program holds it.

#include "estimate/arithmetic/extended.h"
#include "estimate/figure_text/power_of_ten_table.h"

#include <stdexcept>

namespace airintake {

// The tabled power of ten 10^power rounded once to extended, to nearest, ties
// to even, for a power the tables hold: 0..31, a multiple of 32 up to 480 or a
// multiple of 512 up to 4608. Throws std::out_of_range for any other power.
//   10 -> {0, 0x4002, 0xA000000000000000}
inline Extended tabledPowerOfTen(int power) {
    using namespace detail;
    if (power >= 0 && power < kUnitsSpan) {
        return kPowerOfTenUnits[power];
    }
    if (power > 0 && power % kUnitsSpan == 0 && power / kUnitsSpan < kThirtyTwosSpan) {
        return kPowerOfTenThirtyTwos[power / kUnitsSpan];
    }
    constexpr int kFiveTwelve = kUnitsSpan * kThirtyTwosSpan;
    if (power > 0 && power % kFiveTwelve == 0 && power / kFiveTwelve < kFiveTwelvesCount) {
        return kPowerOfTenFiveTwelves[power / kFiveTwelve];
    }
    throw std::out_of_range("no tabled power of ten for this exponent");
}

} // namespace airintake
