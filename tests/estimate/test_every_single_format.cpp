// Every one of the 2^32 single-precision values, written with both masks and
// both separators, must come out the same whether its digits come from the
// exact integer path or from the general scaling. Slow (ctest -L slow).

#include "estimate/decimal_digits.h"
#include "estimate/format_figure.h"
#include "every_single_sweep.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace airintake {
namespace {

constexpr FigureMask kMasks[] = {parseMask("   0.00"), parseMask(" 0.00")};
constexpr char kSeparators[] = {'.', ','};

// The texts of one single with both paths; false and a note at the first difference.
bool sameTexts(std::uint32_t bits, std::string& note) {
    FpFlags flags;
    const Extended x = extendedFromSingle(Single{bits}, flags);
    if (isNaN(x) || isInf(x) || isZero(x)) {
        return true; // no digits to compute
    }
    const Extended magnitude{false, x.biasedExp, x.sig64};
    const std::optional<detail::DecimalDigits> exact = detail::digitsByExactScaling(magnitude);
    if (!exact) {
        return true; // FormatFloat takes the general scaling itself
    }
    const detail::DecimalDigits general = detail::digitsByGeneralScaling(magnitude);
    for (const FigureMask& mask : kMasks) {
        for (const char separator : kSeparators) {
            char ours[64];
            char reference[64];
            const char* oursEnd = writeFigure(ours, mask, x, separator);
            const char* referenceEnd =
                detail::writeDigits(reference, mask, general, x.signBit, separator);
            const std::string_view a(ours, static_cast<std::size_t>(oursEnd - ours));
            const std::string_view b(reference, static_cast<std::size_t>(referenceEnd - reference));
            if (a != b) {
                note = hexText(Single{bits}) + ": exact path '" + std::string(a) +
                       "', general scaling '" + std::string(b) + "'";
                return false;
            }
        }
    }
    return true;
}

TEST(EverySingle, ExactPathWritesTheSameTextsAsTheGeneralScaling) {
    const SweepResult result = sweepSingles(std::uint64_t{1} << 32, sameTexts);
    EXPECT_EQ(result.mismatches, 0u) << "one of them: " << result.first;
}

} // namespace
} // namespace airintake
