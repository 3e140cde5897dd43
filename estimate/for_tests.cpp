/*
 * Thin entry points to the engine's rounding, NaN choice, power tables and figure layout, with no
 * state kept between calls. Flags raised on the way collect in the caller's `flags`.
 */
#include "estimate/for_tests.h"

#include "estimate/binary_rounding.h"
#include "estimate/extended_ops.h"
#include "estimate/figure_layout.h"
#include "estimate/nan_propagation.h"
#include "estimate/power_of_ten_table.h"

#include <stdexcept>

namespace airintake {

std::uint64_t extendedToDouble(const Extended& x, FpFlags& flags) {
    return detail::narrowToBinary<kDoubleFormat>(x, flags);
}

Extended sub(const Extended& a, const Extended& b, FpFlags& flags) {
    // Negating a NaN operand would change which NaN comes back.
    if (isNaN(a) || isNaN(b)) {
        // Takes `b` with its own sign, as the sign decides between two NaNs of equal significand.
        return detail::propagateNaN(a, b, flags);
    }
    return add(a, negate(b), flags);
}

Extended tabledPowerOfTen(int power) {
    using namespace detail;
    if (power >= 0 && power < kUnitsSpan) {
        return kPowerOfTenUnits[power];
    }
    if (power > 0 && power % kUnitsSpan == 0 && power / kUnitsSpan < kThirtyTwosSpan) {
        return kPowerOfTenThirtyTwos[power / kUnitsSpan];
    }
    // 32 * 16 = 512: that power fails the test above, as 512 / 32 is not below 16, and is found
    // here at index 1.
    constexpr int kFiveTwelve = kUnitsSpan * kThirtyTwosSpan;
    if (power > 0 && power % kFiveTwelve == 0 && power / kFiveTwelve < kFiveTwelvesCount) {
        return kPowerOfTenFiveTwelves[power / kFiveTwelve];
    }
    throw std::out_of_range("no tabled power of ten for this exponent");
}

namespace detail {

char* writeDigits(char* out, const FigureMask& mask, const DecimalDigits& value, bool negative,
                  char separator) {
    // The general form takes no mask, so the mask's blanks are not written for such a figure.
    if (value.exponent >= kGeneralFormExponent) {
        return putGeneralForm(out, value, negative, separator);
    }
    return putFixedForm(out, value, negative, mask, separator);
}

} // namespace detail

} // namespace airintake
