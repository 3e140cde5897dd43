// The estimate end to end: texts in, the three result texts or one error out.

#include "estimate/air_intake.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace airintake {

// Found by GoogleTest through the argument's namespace.
void PrintTo(const AirIntakeTexts& texts, std::ostream* out) {
    *out << "{\"" << texts.inletArea << "\", \"" << texts.inletPair << "\", \"" << texts.outlet
         << "\"}";
}

namespace {

struct Example {
    const char* speed;
    const char* power;
    char separator;
    AirIntakeTexts texts;
};

// Prints a row by its inputs, so a failing case names itself.
void PrintTo(const Example& row, std::ostream* out) {
    *out << "speed \"" << row.speed << "\", power \"" << row.power << "\", separator '"
         << row.separator << "'";
}

class EstimateExamples : public testing::TestWithParam<Example> {};

TEST_P(EstimateExamples, GivesTheThreeTexts) {
    const Example& row = GetParam();
    const AirIntakeEstimate estimate = EstimateAirIntake(row.speed, row.power, row.separator);
    EXPECT_EQ(estimate.texts, row.texts);
    EXPECT_EQ(estimate.domainErrors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, EstimateExamples,
    testing::Values(
        // The default figures: the stored area is 359.99997, shown as 360.00.
        // Each inlet of the pair keeps the single inlet's width (14.60, not
        // 7.30): halving both sides made each a quarter of the area, so the
        // pair gave only half of what the engine needs.
        Example{"100",
                "70",
                '.',
                {"   360.00 cm2", " Duas entradas de  12.33 x 14.60 cm",
                 "   432.00 cm2 ou    41.57 x    10.39 cm "}},
        Example{"120",
                "80",
                '.',
                {"   342.86 cm2", " Duas entradas de  12.04 x 14.24 cm",
                 "   411.43 cm2 ou    40.57 x    10.14 cm "}},
        Example{"60",
                "50",
                '.',
                {"   428.57 cm2", " Duas entradas de  13.46 x 15.92 cm",
                 "   514.29 cm2 ou    45.36 x    11.34 cm "}},
        Example{"200",
                "115",
                '.',
                {"   295.71 cm2", " Duas entradas de  11.18 x 13.23 cm",
                 "   354.86 cm2 ou    37.68 x    9.42 cm "}},
        Example{"3.6",
                "70",
                '.',
                {"   10000.00 cm2", " Duas entradas de  65.00 x 76.92 cm",
                 "   12000.00 cm2 ou    219.09 x    54.77 cm "}},
        Example{"3,6",
                "70",
                ',',
                {"   10000,00 cm2", " Duas entradas de  65,00 x 76,92 cm",
                 "   12000,00 cm2 ou    219,09 x    54,77 cm "}},
        Example{"100",
                "70",
                ',',
                {"   360,00 cm2", " Duas entradas de  12,33 x 14,60 cm",
                 "   432,00 cm2 ou    41,57 x    10,39 cm "}},
        // Two negative figures make a positive area.
        Example{"-100",
                "-70",
                '.',
                {"   360.00 cm2", " Duas entradas de  12.33 x 14.60 cm",
                 "   432.00 cm2 ou    41.57 x    10.39 cm "}},
        // Blanks around the figures and exponents are part of the notation.
        Example{" 1e2 ",
                "+7E1",
                '.',
                {"   360.00 cm2", " Duas entradas de  12.33 x 14.60 cm",
                 "   432.00 cm2 ou    41.57 x    10.39 cm "}},
        // An area of 10^18 or more leaves its mask for the general form.
        Example{"100",
                "1e20",
                '.',
                {"5.14285709513435E20 cm2", " Duas entradas de  14740614144.00 x 17444513792.00 cm",
                 "6.17142823268624E20 cm2 ou    49684717568.00 x    12421180416.00 cm "}}));

// An error as a row expects it: its kind, by its exact type, and its message.
struct ExpectedError {
    const char* kindName;
    std::type_index kind;
    std::string message;
};

template <class Kind> ExpectedError expectedError(const char* kindName, std::string message) {
    return {kindName, std::type_index(typeid(Kind)), std::move(message)};
}

ExpectedError notAFigure(const std::string& text) {
    return expectedError<EConvertError>("EConvertError",
                                        "'" + text + "' is not a valid floating point value");
}

const ExpectedError kZeroDivide =
    expectedError<EZeroDivide>("EZeroDivide", "Floating point division by zero");
const ExpectedError kInvalid =
    expectedError<EInvalidOp>("EInvalidOp", "Invalid floating point operation");
const ExpectedError kOverflow = expectedError<EOverflow>("EOverflow", "Floating point overflow");

struct Failure {
    const char* speed;
    const char* power;
    char separator;
    ExpectedError error;
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << "speed \"" << row.speed << "\", power \"" << row.power << "\", separator '"
         << row.separator << "' -> " << row.error.kindName;
}

class EstimateFailures : public testing::TestWithParam<Failure> {};

TEST_P(EstimateFailures, RaisesOneErrorOfItsKindWithItsMessage) {
    const Failure& row = GetParam();
    try {
        (void)EstimateAirIntake(row.speed, row.power, row.separator);
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_EQ(std::type_index(typeid(error)), row.error.kind)
            << "expected " << row.error.kindName << ", raised " << typeid(error).name();
        EXPECT_EQ(error.Message(), row.error.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EstimateFailures,
    testing::Values(
        // The power is read first: its error hides the speed's.
        Failure{"xyz", "abc", '.', notAFigure("abc")}, Failure{"xyz", "70", '.', notAFigure("xyz")},
        Failure{"100", "", '.', notAFigure("")}, Failure{"", "70", '.', notAFigure("")},
        Failure{"100", "  ", '.', notAFigure("  ")},
        Failure{"\t100", "70", '.', notAFigure("\t100")},
        Failure{"3.6", "70", ',', notAFigure("3.6")}, Failure{"3,6", "70", '.', notAFigure("3,6")},
        Failure{"100", "1e5000", '.', notAFigure("1e5000")}, Failure{"0", "70", '.', kZeroDivide},
        Failure{"0", "0", '.', kZeroDivide}, Failure{"1e-50", "70", '.', kZeroDivide},
        Failure{"-0", "70", '.', kZeroDivide}, Failure{"100", "0", '.', kInvalid},
        Failure{"1e30", "1e-30", '.', kInvalid},
        // A power beyond single precision stops before the speed is read.
        Failure{"100", "1e39", '.', kOverflow}, Failure{"xyz", "1e39", '.', kOverflow},
        Failure{"1e39", "70", '.', kOverflow},
        // A subnormal speed survives the store but its reciprocal does not.
        Failure{"1e-39", "70", '.', kOverflow},
        // The outlet margin pushes a near-maximal area beyond single precision.
        Failure{"0.0001", "1e33", '.', kOverflow}));

TEST(EstimateNegativeArea, ReportsTwoDomainErrorsAndCarriesOn) {
    const AirIntakeEstimate estimate = EstimateAirIntake("-100", "70", '.');
    EXPECT_EQ(estimate.domainErrors,
              (std::vector<std::string>{"pow: DOMAIN error", "pow: DOMAIN error"}));
    const AirIntakeTexts& texts = estimate.texts;
    EXPECT_EQ(texts.inletArea, "-   360.00 cm2");
    EXPECT_EQ(texts.inletPair, " Duas entradas de NAN xNAN cm");
    EXPECT_EQ(texts.outlet, "-   432.00 cm2 ou NAN x NAN cm ");
}

TEST(EstimateFailureMessage, QuotesTheWholeTextEvenPastANul) {
    // The message was once cut at the first NUL of the typed text.
    const std::string power("7\0x", 3);
    try {
        (void)EstimateAirIntake("100", power, '.');
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + power + "' is not a valid floating point value");
    }
}

TEST(EstimateRepeat, GivesTheSameTextsTwice) {
    // Nothing is kept between runs, not even after a failed one.
    const AirIntakeEstimate first = EstimateAirIntake("120", "80", '.');
    EXPECT_THROW((void)EstimateAirIntake("0", "80", '.'), EZeroDivide);
    EXPECT_EQ(EstimateAirIntake("120", "80", '.'), first);
    // Nor between reports: a negative area's two do not pile up.
    EXPECT_EQ(EstimateAirIntake("-120", "80", '.').domainErrors.size(), 2u);
    EXPECT_EQ(EstimateAirIntake("-120", "80", '.').domainErrors.size(), 2u);
}

TEST(ResultText, HoldsUpToItsRoomAndRefusesMore) {
    const std::string longest(ResultText::kCapacity, '9');
    const ResultText text(longest);
    EXPECT_EQ(text.view(), longest);
    // A copy takes the text, and only the text, of the one it copies.
    ResultText copy(" cm2");
    copy = text;
    EXPECT_EQ(copy.view(), longest);
    const ResultText& same = copy;
    copy = same;
    EXPECT_EQ(copy.view(), longest);
    EXPECT_THROW(ResultText(longest + "9"), std::length_error);
}

} // namespace
} // namespace airintake
