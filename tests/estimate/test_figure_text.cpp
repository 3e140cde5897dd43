// Reading figures from text and writing them back: every behaviour is a table
// of rows, each run under SCOPED_TRACE so that all rows run and a failure names
// its row. Expected values are bit patterns worked out with exact rationals,
// following the reading steps (two roundings per digit, at most three rounded
// scaling steps).

#include "estimate/arithmetic/narrowing.h"
#include "estimate/figure_text/figure_layout.h"
#include "estimate/figure_text/power_of_ten_table.h"
#include "estimate/figure_text/power_of_ten_table_for_tests.h"
#include "estimate/figure_text/read_figure.h"
#include "estimate/figure_text/write_figure.h"
#include "estimate/figure_text/write_figure_for_tests.h"
#include "exception/errors.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace airintake {
namespace {

constexpr Extended kPositiveZero{false, 0, 0};
constexpr Extended kNegativeZero{true, 0, 0};
constexpr Extended kHundred{false, 0x4005, 0xC800000000000000u};

std::string convertMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// The message of the EConvertError that reading `text` raises, or a note that
// it raised nothing or something else.
std::string readFailure(const std::string& text, char separator) {
    try {
        const Extended value = StrToFloat(text, separator);
        return "no error, read " + hexText(value);
    } catch (const EConvertError& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return std::string("wrong error type: ") + error.what();
    }
}

// ---------------------------------------------------------------- reading

struct ReadRow {
    const char* name;
    std::string text;
    char separator;
    Extended expected;
};

// A mantissa of 10^4000 typed in full, then `zeros` more zeros after the
// separator and the exponent -4999: the scaling exponent is -(4999 + zeros).
std::string hugeMantissaTinyScale(std::size_t zeros) {
    return "1" + std::string(4000, '0') + "." + std::string(zeros, '0') + "e-4999";
}

const std::vector<ReadRow>& validTexts() {
    static const std::vector<ReadRow> rows = {
        {"plain integer", "100", '.', kHundred},
        // Digits alone, up to 19, are read as a whole number without the
        // general steps: these rows pin down where that stops.
        {"plain zero", "0", '.', kPositiveZero},
        {"plain digits with leading zeros", "000100", ',', kHundred},
        {"19 plain digits, the most read whole",
         "9999999999999999999",
         '.',
         {false, 0x403E, 0x8AC7230489E7FFFFu}},
        {"20 plain digits take the general steps",
         "10000000000000000000",
         '.',
         {false, 0x403E, 0x8AC7230489E80000u}},
        {"blanks around", " 100 ", '.', kHundred},
        {"many blanks around", "    100    ", ',', kHundred},
        {"plus sign and exponent", "+1e2", '.', kHundred},
        {"capital E and signed exponent", "1E+2", ',', kHundred},
        {"leading zeros in the exponent do not count", "1e0000000000002", '.', kHundred},
        {"letter without digits is exponent zero", "1e", '.', {false, 0x3FFF, kIntegerBit}},
        {"letter and sign without digits", "1e-", ',', {false, 0x3FFF, kIntegerBit}},
        {"separator first", ".5", '.', {false, 0x3FFE, kIntegerBit}},
        {"comma first", ",5", ',', {false, 0x3FFE, kIntegerBit}},
        {"separator last", "5.", '.', {false, 0x4001, 0xA000000000000000u}},
        {"comma last", "5,", ',', {false, 0x4001, 0xA000000000000000u}},
        {"lone separator is zero", ".", '.', kPositiveZero},
        {"lone comma is zero", ",", ',', kPositiveZero},
        {"minus and lone separator", "-.", '.', kNegativeZero},
        {"minus zero keeps its sign", "-0", '.', kNegativeZero},
        {"3.6 is 36 / 10 rounded", "3.6", '.', {false, 0x4000, 0xE666666666666666u}},
        {"3,6 is 36 / 10 rounded", "3,6", ',', {false, 0x4000, 0xE666666666666666u}},
        {"one tenth rounds up", "0.1", '.', {false, 0x3FFB, 0xCCCCCCCCCCCCCCCDu}},
        {"negative with exponent", "-2.5e-10", '.', {true, 0x3FDF, 0x89705F4136B4A597u}},
        {"30 digits: each digit rounds twice",
         "123456789012345678901234567890",
         '.',
         {false, 0x405F, 0xC77487FB61B9F076u}},
        // Digits are summed as an integer while that is exact: the rows at the
        // edge of 2^64 pin down where that stops and rounding starts.
        {"2^64 - 1 is exact", "18446744073709551615", '.', {false, 0x403E, 0xFFFFFFFFFFFFFFFFu}},
        {"2^64 is exact", "18446744073709551616", '.', {false, 0x403F, 0x8000000000000000u}},
        {"2^64 + 1 ties to even",
         "18446744073709551617",
         '.',
         {false, 0x403F, 0x8000000000000000u}},
        {"2^64 + 3 ties up to even",
         "18446744073709551619",
         '.',
         {false, 0x403F, 0x8000000000000002u}},
        {"exponent 499 is taken whole", "1e499", '.', {false, 0x4678, 0xC7C265EA160544ACu}},
        {"exponent 500 is taken whole", "1e500", ',', {false, 0x467B, 0xF9B2FF649B8695D7u}},
        {"near the top of the range", "1e4932", '.', {false, 0x7FFE, 0xD72CB2A95C7EF6CDu}},
        {"largest finite typed out reads three units low",
         "1.18973149535723176502e4932",
         '.',
         {false, 0x7FFE, 0xFFFFFFFFFFFFFFFCu}},
        {"subnormal result", "1e-4945", '.', {false, 0, 0x0000000000042F9Du}},
        {"below the smallest subnormal", "1e-4951", '.', kPositiveZero},
        {"deepest exponent the tables reach", "1e-4999", '.', kPositiveZero},
        // 10^4120 / 10^5119: the last scaling exponent the tables can reach.
        {"scaling by 10^-5119 still divides",
         hugeMantissaTinyScale(120),
         '.',
         {false, 0x3308, 0xA82D35EAD2C5997Fu}},
        // Past 10^-5119 the value is below 1.2e-188 whatever the mantissa: zero.
        {"scaling beyond the tables is zero", hugeMantissaTinyScale(121), '.', kPositiveZero},
        {"negative beyond the tables is minus zero", "-" + hugeMantissaTinyScale(121), '.',
         kNegativeZero},
    };
    return rows;
}

TEST(StrToFloat, ReadsFiguresToTheExpectedBits) {
    for (const ReadRow& row : validTexts()) {
        SCOPED_TRACE(row.name);
        try {
            EXPECT_EQ(StrToFloat(row.text, row.separator), row.expected);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "threw " << error.what();
        }
    }
}

struct InvalidRow {
    const char* name;
    std::string text;
    char separator;
};

const std::vector<InvalidRow>& invalidTexts() {
    static const std::vector<InvalidRow> rows = {
        {"empty", "", '.'},
        {"one blank", " ", '.'},
        {"blanks only", "   ", ','},
        {"sign only", "-", '.'},
        {"plus only", "+", ','},
        {"blank inside the digits", "1 000", '.'},
        {"blank inside the digits, comma", "1 000", ','},
        {"comma when the separator is a full stop", "1,5", '.'},
        {"full stop when the separator is a comma", "1.5", ','},
        {"3.6 with a comma separator", "3.6", ','},
        {"hexadecimal", "0x10", '.'},
        {"tab before the digits", "\t1", '.'},
        {"tab after the digits", "1\t", ','},
        {"exponent digits stop at 500", "1e5000", '.'},
        {"exponent digits stop at 500 after leading zeros", "1e0005000", ','},
        {"negative exponent digits stop at 500", "1e-5000", '.'},
        {"exponent without mantissa", "e5", '.'},
        {"sign and exponent letter only", "-e", '.'},
        {"two exponents", "1e2e3", '.'},
        {"two separators", "1..", '.'},
        {"two signs", "+-1", '.'},
        {"blank between sign and digits", "- 1", '.'},
        {"blank inside the exponent", "1e 2", '.'},
        {"exponent sign twice", "1e--2", ','},
        {"overflow of the extended range", "1e4933", '.'},
        {"negative overflow", "-1e4933", '.'},
        {"just past the largest finite", "1.19e4932", '.'},
        {"largest exponent the digits allow", "1e4999", ','},
        {"mantissa digits overflow", "1" + std::string(4933, '0'), '.'},
        // Once the mantissa is infinite the later digits are only counted:
        // the outcome stays the same.
        {"many digits after the mantissa overflowed", std::string(100000, '9'), '.'},
        {"digits after an overflow on both sides of the separator",
         std::string(5000, '1') + "," + std::string(5000, '1'), ','},
        {"an overflowed mantissa still needs a proper end", std::string(6000, '1') + "x", '.'},
        // The scaled value would be in range; the mantissa alone already is not.
        {"mantissa overflow before a negative exponent", "1" + std::string(4933, '0') + "e-100",
         '.'},
        {"letters", "abc", '.'},
        {"NaN is not a figure", "NAN", '.'},
        {"INF is not a figure", "INF", '.'},
    };
    return rows;
}

TEST(StrToFloat, RefusesTextsThatAreNotFigures) {
    for (const InvalidRow& row : invalidTexts()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readFailure(row.text, row.separator), convertMessage(row.text));
    }
}

// A NUL inside the text is a character like any other, not the end of it.
TEST(StrToFloat, RefusesANulInsideTheText) {
    EXPECT_THROW(StrToFloat(std::string("1\0", 2), '.'), EConvertError);
    EXPECT_THROW(StrToFloat(std::string("1\0"
                                        "5",
                                        3),
                            '.'),
                 EConvertError);
}

// The message quotes the text exactly as typed, blanks included.
TEST(StrToFloat, MessageQuotesTheWholeText) {
    const struct {
        const char* text;
        char separator;
        const char* message;
    } rows[] = {
        {"", '.', "'' is not a valid floating point value"},
        {"  ", '.', "'  ' is not a valid floating point value"},
        {" 1 000 ", '.', "' 1 000 ' is not a valid floating point value"},
        {"3.6", ',', "'3.6' is not a valid floating point value"},
        {"\t1", '.', "'\t1' is not a valid floating point value"},
        {"xyz", ',', "'xyz' is not a valid floating point value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readFailure(row.text, row.separator), row.message);
    }
}

// The error says which bytes of its message are the typed text, so that the
// window can keep them from reordering the message's own words.
TEST(StrToFloat, MessageMarksTheQuotedRange) {
    const std::string rows[] = {
        "",
        "abc",
        std::string("7\0x", 3),
        "\xE2\x80\xAE"
        "123",                              // right-to-left override
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", // a Hebrew word
        "' is not a valid floating point value",
    };
    for (const std::string& text : rows) {
        SCOPED_TRACE(text);
        try {
            (void)StrToFloat(text, '.');
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& error) {
            ASSERT_TRUE(error.quotedRange().has_value());
            EXPECT_EQ(*error.quotedRange(), (QuotedRange{1, text.size()}));
            EXPECT_EQ(error.Message().substr(1, text.size()), text);
        }
    }
}

// ------------------------------------------------------- tables of powers

// glibc's strtold is correctly rounded, so it checks the generated table
// without sharing any code with its generator.
bool hostLongDoubleIsExtended() {
    return LDBL_MANT_DIG == 64;
}

Extended extendedFromHost(long double value) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    Extended x;
    std::memcpy(&x.sig64, bytes, 8);
    const auto signAndExp = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    x.signBit = (signAndExp & 0x8000u) != 0;
    x.biasedExp = static_cast<std::uint16_t>(signAndExp & 0x7FFFu);
    return x;
}

TEST(PowerOfTen, TablesHoldTheCorrectlyRoundedPowers) {
    if (!hostLongDoubleIsExtended()) {
        GTEST_SKIP() << "the host long double is not the 80-bit format";
    }
    std::vector<int> powers;
    for (int power = 0; power < 32; ++power) {
        powers.push_back(power);
    }
    for (int k = 1; k < 16; ++k) {
        powers.push_back(32 * k);
    }
    for (int k = 1; k < 10; ++k) {
        powers.push_back(512 * k);
    }
    for (const int power : powers) {
        SCOPED_TRACE("10^" + std::to_string(power));
        const std::string text = "1e" + std::to_string(power);
        EXPECT_EQ(tabledPowerOfTen(power), extendedFromHost(std::strtold(text.c_str(), nullptr)));
    }
}

// With at most 19 digits the mantissa is exact, and a scaling exponent within
// 10^27 (the last exact power) costs one rounding: the result is then the
// correctly rounded value that the host's strtold gives.
TEST(StrToFloat, MatchesTheHostWhereOneRoundingIsAll) {
    if (!hostLongDoubleIsExtended()) {
        GTEST_SKIP() << "the host long double is not the 80-bit format";
    }
    std::mt19937_64 random(20240611u);
    for (int i = 0; i < 20000; ++i) {
        const int digitCount = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int d = 0; d < digitCount; ++d) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const int afterSeparator = static_cast<int>(random() % static_cast<unsigned>(digitCount));
        const int exponent = static_cast<int>(random() % 55) - 27 + afterSeparator;
        std::string text = digits;
        text.insert(text.size() - static_cast<std::size_t>(afterSeparator), ".");
        text += "e" + std::to_string(exponent);
        SCOPED_TRACE(text);
        EXPECT_EQ(StrToFloat(text, '.'), extendedFromHost(std::strtold(text.c_str(), nullptr)));
        if (HasFailure()) {
            break; // one failing text tells enough; thousands would bury it
        }
    }
}

// ---------------------------------------------------------------- writing

Extended fromSingle(std::uint32_t bits) {
    FpFlags flags;
    return extendedFromSingle(Single{bits}, flags);
}

Extended fromDouble(std::uint64_t bits) {
    FpFlags flags;
    return extendedFromDouble(bits, flags);
}

struct FormatRow {
    const char* name;
    const char* mask;
    Extended figure;
    char separator;
    const char* expected;
};

constexpr const char* kWideMask = "   0.00";
constexpr const char* kNarrowMask = " 0.00";

const std::vector<FormatRow>& formatRows() {
    static const std::vector<FormatRow> rows = {
        {"single below 360 rounds up", kWideMask, fromSingle(0x43B3FFFF), '.', "   360.00"},
        {"single below 360 with a comma", kWideMask, fromSingle(0x43B3FFFF), ',', "   360,00"},
        {"narrow mask", kNarrowMask, fromSingle(0x40E985A3), '.', " 7.30"},
        {"narrow mask with a comma", kNarrowMask, fromSingle(0x40E985A3), ',', " 7,30"},
        {"exact half rounds up", kNarrowMask, fromSingle(0x3E000000), '.', " 0.13"},
        {"exact half rounds up, comma", kNarrowMask, fromSingle(0x3E000000), ',', " 0,13"},
        {"whole number", kWideMask, fromSingle(0x461C4000), '.', "   10000.00"},
        {"whole number, comma", kWideMask, fromSingle(0x461C4000), ',', "   10000,00"},
        {"minus goes before the blanks", kWideMask, fromSingle(0xC3B3FFFF), '.', "-   360.00"},
        {"minus before the blanks, comma", kWideMask, fromSingle(0xC3B3FFFF), ',', "-   360,00"},
        {"negative rounding to zero has no minus", kWideMask, fromSingle(0xBA83126F), '.',
         "   0.00"},
        {"negative to zero, comma", kWideMask, fromSingle(0xBA83126F), ',', "   0,00"},
        {"12.125 rounds away from zero", kNarrowMask, fromSingle(0x41420000), '.', " 12.13"},
        {"-12.125 rounds away from zero", kNarrowMask, fromSingle(0xC1420000), '.', "- 12.13"},
        {"-12.125 with a comma", kWideMask, fromSingle(0xC1420000), ',', "-   12,13"},
        // The third decimal is looked at in the 18-digit string, not in the binary value.
        {"extended nearest 999.995 carries", kWideMask,
         Extended{false, 0x4008, 0xF9FFAE147AE147AEu}, '.', "   1000.00"},
        {"double 999.995 lies just above the half", kWideMask, fromDouble(0x408F3FF5C28F5C29), '.',
         "   1000.00"},
        {"double 2.675 lies below the half", kNarrowMask, fromDouble(0x4005666666666666), '.',
         " 2.67"},
        {"double 0.015 lies below the half", kNarrowMask, fromDouble(0x3F8EB851EB851EB8), ',',
         " 0,01"},
        {"extended nearest 0.995 carries into the units", kNarrowMask,
         Extended{false, 0x3FFE, 0xFEB851EB851EB852u}, '.', " 1.00"},
        {"extended nearest 0.005", kNarrowMask, Extended{false, 0x3FF7, 0xA3D70A3D70A3D70Au}, ',',
         " 0,01"},
        {"extended nearest -0.005", kNarrowMask, Extended{true, 0x3FF7, 0xA3D70A3D70A3D70Au}, '.',
         "- 0.01"},
        {"single 0.005 lies below the half", kNarrowMask, fromSingle(0x3BA3D70A), '.', " 0.00"},
        {"third decimal from the 15th digit", kWideMask,
         Extended{false, 0x402D, 0xE0910C1BBEF35B23u}, '.', "   123456789012345.68"},
        {"16 whole digits keep their two decimals", kWideMask,
         Extended{false, 0x4031, 0x8C5AA791575818F6u}, '.', "   1234567890123456.78"},
        {"17 whole digits: the 18th digit is the first decimal", kWideMask,
         Extended{false, 0x4034, 0xAF715175AD2E1F33u}, '.', "   12345678901234567.80"},
        {"10^17 still takes the mask", kWideMask, extendedFromUint64(100000000000000000u), '.',
         "   100000000000000000.00"},
        {"10^18 - 1 still takes the mask", kWideMask, extendedFromUint64(999999999999999999u), '.',
         "   999999999999999999.00"},
        // Ties to even when rounding to 18 digits: up to 10^18 here, down to ...998 below.
        {"10^18 - 0.5 rounds to 10^18", kWideMask, Extended{false, 0x403A, 0xDE0B6B3A763FFFF8u},
         '.', "1E18"},
        {"10^18 - 1.5 rounds to even below", kWideMask,
         Extended{false, 0x403A, 0xDE0B6B3A763FFFE8u}, '.', "   999999999999999998.00"},
        {"10^18 leaves the mask", kWideMask, extendedFromUint64(1000000000000000000u), '.', "1E18"},
        {"general form", kWideMask, fromDouble(0x443BE125E0000000), '.', "5.14285709513435E20"},
        {"general form with a comma", kWideMask, fromDouble(0x443BE125E0000000), ',',
         "5,14285709513435E20"},
        {"general form ignores the narrow mask", kNarrowMask, fromDouble(0x443BE125E0000000), '.',
         "5.14285709513435E20"},
        {"negative general form", kWideMask, fromDouble(0xC43BE125E0000000), '.',
         "-5.14285709513435E20"},
        {"general form drops the 16th digit", kWideMask, Extended{false, 0x4045, kIntegerBit}, '.',
         "1.18059162071741E21"},
        {"general form carries into the exponent", kWideMask,
         Extended{false, 0x4044, 0xD8D726B7177A617Cu}, '.', "1E21"},
        {"largest finite extended", kWideMask, Extended{false, 0x7FFE, 0xFFFFFFFFFFFFFFFFu}, '.',
         "1.18973149535723E4932"},
        {"smallest subnormal", kWideMask, Extended{false, 0, 1}, '.', "   0.00"},
        {"negative smallest subnormal", kWideMask, Extended{true, 0, 1}, '.', "   0.00"},
        {"positive zero", kNarrowMask, kPositiveZero, '.', " 0.00"},
        {"negative zero has no minus", kWideMask, kNegativeZero, ',', "   0,00"},
        {"NaN", kNarrowMask, fromSingle(0x7FC00000), '.', "NAN"},
        {"NaN with the wide mask", kWideMask, fromSingle(0x7FC00000), ',', "NAN"},
        {"negative default NaN", kWideMask, kDefaultNaN, '.', "NAN"},
        {"infinity", kWideMask, fromSingle(0x7F800000), '.', "INF"},
        {"infinity, narrow mask", kNarrowMask, fromSingle(0x7F800000), ',', "INF"},
        {"minus infinity", kWideMask, fromSingle(0xFF800000), '.', "-INF"},
        {"minus infinity, narrow mask", kNarrowMask, fromSingle(0xFF800000), ',', "-INF"},
        {"mask without blanks", "0.00", fromSingle(0x3FC00000), '.', "1.50"},
        // Blanks go out eight at a store: these rows need more than one.
        {"nine blanks", "         0.00", fromSingle(0x43B3FFFF), '.', "         360.00"},
        {"seventeen blanks after a minus", "                 0.0", fromSingle(0xC3B3FFFF), ',',
         "-                 360,0"},
        {"mask with three decimals", " 0.000", Extended{false, 0x3FFF, 0x9E04189374BC6A7Fu}, '.',
         " 1.235"},
    };
    return rows;
}

TEST(FormatFloat, WritesFiguresWithTheMask) {
    for (const FormatRow& row : formatRows()) {
        SCOPED_TRACE(std::string(row.name) + " " + hexText(row.figure));
        try {
            EXPECT_EQ(FormatFloat(row.mask, row.figure, row.separator), row.expected);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "threw " << error.what();
        }
    }
}

// The figure texts depend on the separator passed in and nothing else: a
// German global locale changes neither what is read nor what is written.
TEST(FigureText, IgnoresTheGlobalLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (generate it with locale-gen)";
    }
    const Extended threeSixth{false, 0x4000, 0xE666666666666666u};
    const Extended belowThreeSixty{false, 0x4007, 0xB3FFFF0000000000u};
    EXPECT_EQ(StrToFloat("3.6", '.'), threeSixth);
    EXPECT_EQ(StrToFloat("3,6", ','), threeSixth);
    EXPECT_EQ(FormatFloat("   0.00", belowThreeSixty, '.'), "   360.00");
    EXPECT_EQ(FormatFloat("   0.00", belowThreeSixty, ','), "   360,00");
    EXPECT_EQ(FormatFloat("   0.00", Extended{false, 0x4045, 0x8000000000000000u}, '.'),
              "1.18059162071741E21");
    std::setlocale(LC_ALL, before.c_str());
}

// The layout divides its 18 digits by 10^k with a multiplication: it must
// give the quotient a division gives, at every k, on the edges around each
// multiple of 10^k and on random digits below 2^60.
TEST(DivideByPowerOfTen, GivesTheQuotientOfADivision) {
    constexpr std::uint64_t kBelow = std::uint64_t{1} << 60;
    std::mt19937_64 random(20261215);
    for (std::size_t k = 0; k < detail::kPowersOfTen.size(); ++k) {
        const std::uint64_t divisor = detail::kPowersOfTen[k];
        std::vector<std::uint64_t> values = {0, 1, kBelow - 1, 999999999999999999u};
        for (const std::uint64_t multiple : {divisor, 7 * divisor, kBelow / divisor * divisor}) {
            values.insert(values.end(), {multiple - 1, multiple, multiple + 1});
        }
        for (int i = 0; i < 20000; ++i) {
            values.push_back(random() % kBelow);
        }
        for (const std::uint64_t n : values) {
            ASSERT_EQ(detail::divideByPowerOfTen(n, k), n / divisor) << n << " / 10^" << k;
        }
    }
}

// A mask fixed when compiling folds its counts into the layout code: every
// row's mask, compiled, must still give the row's text.
template <FigureMask kMask>
std::string writeWithCompiledMask(const Extended& figure, char separator) {
    char text[figureTextCapacity(kMask)];
    return std::string(text, writeFigure<kMask>(text, figure, separator));
}

struct CompiledWriter {
    std::string_view mask;
    std::string (*write)(const Extended&, char);
};

constexpr CompiledWriter kCompiledWriters[] = {
    {"   0.00", writeWithCompiledMask<parseMask("   0.00")>},
    {" 0.00", writeWithCompiledMask<parseMask(" 0.00")>},
    {"0.00", writeWithCompiledMask<parseMask("0.00")>},
    {"         0.00", writeWithCompiledMask<parseMask("         0.00")>},
    {"                 0.0", writeWithCompiledMask<parseMask("                 0.0")>},
    {" 0.000", writeWithCompiledMask<parseMask(" 0.000")>},
};

TEST(FormatFloat, CompiledMasksWriteTheSameTexts) {
    for (const FormatRow& row : formatRows()) {
        SCOPED_TRACE(std::string(row.name) + " " + hexText(row.figure));
        const auto writer =
            std::find_if(std::begin(kCompiledWriters), std::end(kCompiledWriters),
                         [&](const CompiledWriter& w) { return w.mask == row.mask; });
        ASSERT_NE(writer, std::end(kCompiledWriters))
            << "no compiled mask for '" << row.mask << "'";
        EXPECT_EQ(writer->write(row.figure, row.separator), row.expected);
    }
}

TEST(FormatFloat, RefusesOtherMasksAsAProgrammingError) {
    const char* masks[] = {"", "0", "0.", " 0,00", "#.00", "0.0#", " 0.00 ", "00.00", "\t0.00",
                           ".00", "0.00E+00",
                           // More decimals than a 64-bit integer holds beside 18 digits.
                           "0.0000000000000000"};
    for (const char* mask : masks) {
        SCOPED_TRACE(std::string("mask '") + mask + "'");
        EXPECT_THROW(FormatFloat(mask, kHundred, '.'), std::invalid_argument);
        // NaN has a text whatever the mask, but not for a mask that is wrong.
        EXPECT_THROW(FormatFloat(mask, kDefaultNaN, '.'), std::invalid_argument);
    }
}

// ------------------------------------------------------------- round trips

// Singles across the range: both ends, subnormals, the program's own figures,
// values near the mask's rounding points and the 10^18 threshold.
constexpr std::uint32_t kRoundTripSingles[] = {
    0x00000001, 0x00000002, 0x007FFFFF, 0x00800000, 0x0DA24260, 0x3A83126F, 0x3BA3D70A,
    0x3C23D70A, 0x3DCCCCCD, 0x3E000000, 0x3EAAAAAB, 0x3F800000, 0x3FB504F3, 0x40666666,
    0x40E985A3, 0x41420000, 0x42C80000, 0x43B3FFFF, 0x43B40000, 0x461C4000, 0x4B7FFFFF,
    0x4B800001, 0x5D5E0B6B, 0x5D5E0B6C, 0x6258D727, 0x7E967699, 0x7F7FFFFF, 0x80000001,
    0xBA83126F, 0xBF800000, 0xC1420000, 0xC3B3FFFF, 0xDD5E0B6B, 0xFF7FFFFF,
};

// Nine significant digits identify a single, and the few extended roundings
// of reading stay far below the gap between two singles.
TEST(RoundTrip, NineDigitTextOfASingleReadsBackToIt) {
    for (const std::uint32_t bits : kRoundTripSingles) {
        float host = 0;
        std::memcpy(&host, &bits, sizeof host);
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(host));
        std::string commaText = text;
        for (char& c : commaText) {
            c = c == '.' ? ',' : c;
        }
        for (const auto& [typed, separator] :
             {std::pair{std::string(text), '.'}, std::pair{commaText, ','}}) {
            SCOPED_TRACE(hexText(Single{bits}) + " as '" + typed + "'");
            FpFlags flags;
            EXPECT_EQ(extendedToSingle(StrToFloat(typed, separator), flags), Single{bits});
        }
    }
}

// Reading a written text and writing it again gives the same text. The minus
// of a negative figure stands before the mask's blanks, which reading does not
// allow, so those blanks are taken out before reading.
TEST(RoundTrip, WrittenTextReadsBackToTheSameText) {
    for (const std::uint32_t bits : kRoundTripSingles) {
        for (const char* mask : {kWideMask, kNarrowMask}) {
            for (const char separator : {'.', ','}) {
                const std::string written = FormatFloat(mask, fromSingle(bits), separator);
                std::string typed = written;
                if (typed.starts_with('-')) {
                    typed.erase(1, typed.find_first_not_of(' ', 1) - 1);
                }
                SCOPED_TRACE(hexText(Single{bits}) + " as '" + typed + "'");
                EXPECT_EQ(FormatFloat(mask, StrToFloat(typed, separator), separator), written);
            }
        }
    }
}

} // namespace
} // namespace airintake
