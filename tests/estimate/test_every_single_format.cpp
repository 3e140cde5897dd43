// Every one of the 2^32 single-precision values, written with both masks and
// both separators, must come out the same whether its digits come from the
// exact integer path or from the general scaling, and whether its mask is
// fixed when compiling, as the estimate's are, or read at run time. Slow
// (ctest -L slow).

#include "estimate/figure_text/decimal_digits.h"
#include "estimate/figure_text/figure_layout.h"
#include "estimate/figure_text/write_figure.h"
#include "every_single_sweep.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace airintake {
namespace {

constexpr FigureMask kWideMask = parseMask("   0.00");
constexpr FigureMask kNarrowMask = parseMask(" 0.00");
constexpr char kSeparators[] = {'.', ','};

// The texts of `x` with the compiled mask and the exact path, and with the
// mask read at run time and the general path's digits; false and a note at
// the first difference.
template <FigureMask kMask>
bool sameTextsWith(const Extended& x, const detail::DecimalDigits& general, std::string& note) {
    for (const char separator : kSeparators) {
        char ours[64];
        char reference[64];
        const char* oursEnd = writeFigure<kMask>(ours, x, separator);
        const char* referenceEnd =
            detail::putDigits(reference, kMask, general, x.signBit, separator);
        const std::string_view a(ours, static_cast<std::size_t>(oursEnd - ours));
        const std::string_view b(reference, static_cast<std::size_t>(referenceEnd - reference));
        if (a != b) {
            note = "exact path '" + std::string(a) + "', general scaling '" + std::string(b) + "'";
            return false;
        }
    }
    return true;
}

bool sameTexts(std::uint32_t bits, std::string& note) {
    FpFlags flags;
    const Extended x = extendedFromSingle(Single{bits}, flags);
    if (isNaN(x) || isInf(x) || isZero(x)) {
        return true; // no digits to compute
    }
    const Extended magnitude{false, x.biasedExp, x.sig64};
    if (!detail::digitsByExactScaling(magnitude)) {
        return true; // FormatFloat takes the general scaling itself
    }
    const detail::DecimalDigits general = detail::digitsByGeneralScaling(magnitude);
    if (sameTextsWith<kWideMask>(x, general, note) &&
        sameTextsWith<kNarrowMask>(x, general, note)) {
        return true;
    }
    note = hexText(Single{bits}) + ": " + note;
    return false;
}

TEST(EverySingle, ExactPathWritesTheSameTextsAsTheGeneralScaling) {
    const SweepResult result = sweepSingles(std::uint64_t{1} << 32, sameTexts);
    EXPECT_EQ(result.mismatches, 0u) << "one of them: " << result.first;
}

} // namespace
} // namespace airintake
