#include "estimate/figure_text/power_of_ten.h"

#include "estimate/arithmetic/extended_ops.h"
#include "estimate/figure_text/power_of_ten_table.h"

#include <stdexcept>

namespace airintake {
namespace {

using detail::kPowerOfTenFiveTwelves;
using detail::kPowerOfTenThirtyTwos;
using detail::kPowerOfTenUnits;
using detail::kThirtyTwosSpan;
using detail::kUnitsSpan;

Extended applyStep(const Extended& v, const Extended& power, bool divide, FpFlags& flags) {
    return divide ? div(v, power, flags) : mul(v, power, flags);
}

} // namespace

Extended scaleByPowerOfTen(const Extended& v, std::int64_t exponent, FpFlags& flags) {
    const bool divide = exponent < 0;
    const std::int64_t magnitude = divide ? -exponent : exponent;
    if (magnitude > kMaxTabledPowerOfTen) {
        if (!divide) {
            throw std::out_of_range("power of ten beyond the tables");
        }
        // Only reading meets this: a finite mantissa is below 1.2e4932, so
        // after dividing by 10^5120 or more it is below 1.2e-188, a figure that
        // is zero as soon as the estimate stores it in single precision. The
        // tables stop at 10^4608, and a fourth step would break the rule of at
        // most three roundings, so the value is taken as zero outright.
        return Extended{v.signBit, 0, 0};
    }
    const auto units = static_cast<int>(magnitude % kUnitsSpan);
    const auto thirtyTwos = static_cast<int>((magnitude / kUnitsSpan) % kThirtyTwosSpan);
    const auto fiveTwelves = static_cast<int>(magnitude / (kUnitsSpan * kThirtyTwosSpan));

    // Dividing or multiplying by the table's 1 is exact, so those steps are left out.
    Extended scaled = v;
    if (units != 0) {
        scaled = applyStep(scaled, kPowerOfTenUnits[units], divide, flags);
    }
    if (thirtyTwos != 0) {
        scaled = applyStep(scaled, kPowerOfTenThirtyTwos[thirtyTwos], divide, flags);
    }
    if (fiveTwelves != 0) {
        scaled = applyStep(scaled, kPowerOfTenFiveTwelves[fiveTwelves], divide, flags);
    }
    return scaled;
}

} // namespace airintake
