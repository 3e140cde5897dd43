// The square root of every non-negative single against the host's sqrtf,
// which IEEE 754 requires to be correctly rounded on every platform.
// Slow (ctest -L slow).

#include "estimate/arithmetic/square_root.h"
#include "every_single_sweep.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace airintake {
namespace {

bool sameRoot(std::uint32_t bits, std::string& note) {
    FpFlags flags;
    const Single ours = squareRoot(Single{bits}, flags);
    float host = 0;
    std::memcpy(&host, &bits, sizeof host);
    host = std::sqrt(host);
    Single expected;
    std::memcpy(&expected.bits, &host, sizeof host);
    if (isNaN(Single{bits}) ? isNaN(ours) : ours == expected && flags.raised == 0) {
        return true;
    }
    note = hexText(Single{bits}) + ": ours " + hexText(ours) + ", host " + hexText(expected);
    return false;
}

TEST(EverySingle, SquareRootIsCorrectlyRounded) {
    const SweepResult result = sweepSingles(std::uint64_t{1} << 31, sameRoot);
    EXPECT_EQ(result.mismatches, 0u) << "one of them: " << result.first;
}

} // namespace
} // namespace airintake
