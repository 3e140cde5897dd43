// The formatter's two ways to a figure's 18 digits must agree: the exact
// integer path wherever it applies, the general scaling everywhere. Rows probe
// the edges of the exact path; a seeded sweep covers its whole range. The
// sweep over every single lives in test_every_single_format.cpp (slow).

#include "estimate/figure_text/decimal_digits.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace airintake::detail {
namespace {

std::string digitsText(const DecimalDigits& d) {
    return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

// x with its exponent moved by `power` binary places.
Extended timesPowerOfTwo(Extended x, int power) {
    x.biasedExp = static_cast<std::uint16_t>(x.biasedExp + power);
    return x;
}

Extended fromSingleBits(std::uint32_t bits) {
    FpFlags flags;
    return extendedFromSingle(Single{bits}, flags);
}

struct DigitsRow {
    const char* name;
    Extended magnitude;
    bool exactApplies;
};

std::vector<DigitsRow> digitsRows() {
    const Extended tenToEighteen = extendedFromUint64(1000000000000000000u);
    return {
        {"default area 359.99997", fromSingleBits(0x43B3FFFF), true},
        {"pair width 7.2975631", fromSingleBits(0x40E985A3), true},
        // The guess of the decimal exponent is one short: the exact product
        // decides it before any rounding.
        {"exactly 10^17", extendedFromUint64(100000000000000000u), true},
        {"exactly 10^16", extendedFromUint64(10000000000000000u), true},
        {"10^18 - 1", extendedFromUint64(999999999999999999u), true},
        // Rounds to 10^18: the digits carry into a 19th and become 10^17 e18.
        {"10^18 - 1/4", timesPowerOfTwo(extendedFromUint64(3999999999999999999u), -2), true},
        {"exactly 10^18 leaves the exact path", tenToEighteen, false},
        {"largest single below 10^18", fromSingleBits(0x5D5E0B6B), true},
        {"single above 10^18", fromSingleBits(0x5D5E0B6C), false},
        // 2^-33 is the smallest figure whose guess allows 10^27.
        {"2^-33", fromSingleBits(0x2F000000), true},
        {"just below 2^-33", fromSingleBits(0x2EFFFFFF), false},
        // x * 10 ends in a tie at the whole-number rounding: to even, down and up.
        {"whole tie to even, down", timesPowerOfTwo(extendedFromUint64(40000000000000001u), -2),
         true},
        {"whole tie to even, up", timesPowerOfTwo(extendedFromUint64(40000000000000003u), -2),
         true},
        // x * 10 has 66 bits whose two dropped ones are a tie at 64 bits.
        {"64-bit tie to even, stays", {false, 0x3FFF + 55, 0x8000000000000002u}, true},
        {"64-bit tie to even, goes up", {false, 0x3FFF + 55, 0x8000000000000006u}, true},
        {"largest 64-bit significand", {false, 0x3FFF + 55, 0xFFFFFFFFFFFFFFFFu}, true},
        {"subnormal", {false, 0, 1}, false},
    };
}

TEST(DecimalDigits, ExactPathAgreesWithTheGeneralScaling) {
    for (const DigitsRow& row : digitsRows()) {
        SCOPED_TRACE(std::string(row.name) + " " + hexText(row.magnitude));
        const std::optional<DecimalDigits> exact = digitsByExactScaling(row.magnitude);
        const DecimalDigits general = digitsByGeneralScaling(row.magnitude);
        EXPECT_EQ(exact.has_value(), row.exactApplies);
        if (exact) {
            EXPECT_EQ(digitsText(*exact), digitsText(general));
        }
        EXPECT_EQ(digitsText(eighteenDigits(row.magnitude)), digitsText(general));
    }
}

// Full 64-bit significands across the exact path's range, from a fixed seed:
// the products there have up to 127 bits, unlike those of a single.
TEST(DecimalDigits, ExactPathAgreesOnRandomExtendedValues) {
    std::mt19937_64 random(0x646967697473u);
    std::uniform_int_distribution<int> binaryExponent(-33, 59);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const Extended x{false, static_cast<std::uint16_t>(0x3FFF + binaryExponent(random)),
                         random() | kIntegerBit};
        const std::optional<DecimalDigits> exact = digitsByExactScaling(x);
        if (!exact) {
            continue;
        }
        ++compared;
        const DecimalDigits general = digitsByGeneralScaling(x);
        ASSERT_EQ(digitsText(*exact), digitsText(general)) << hexText(x);
    }
    EXPECT_GT(compared, 190000) << "the exact path should cover nearly all of this range";
}

} // namespace
} // namespace airintake::detail
