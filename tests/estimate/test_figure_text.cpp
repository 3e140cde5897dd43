// Reading figures from text and writing them back: every behaviour is a table
// of rows, each run under SCOPED_TRACE so that all rows run and a failure names
// its row. Expected values are bit patterns worked out with exact rationals,
// following the reading steps (two roundings per digit, at most three rounded
// scaling steps).

#include "estimate/errors.h"
#include "estimate/figure_text.h"
#include "estimate/power_of_ten.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace airintake {
namespace {

constexpr Extended kPositiveZero{false, 0, 0};
constexpr Extended kNegativeZero{true, 0, 0};
constexpr Extended kHundred{false, 0x4005, 0xC800000000000000u};

std::string convertMessage(const std::string &text) {
  return "'" + text + "' is not a valid floating point value";
}

// The message of the EConvertError that reading `text` raises, or a note that
// it raised nothing or something else.
std::string readFailure(const std::string &text, char separator) {
  try {
    const Extended value = StrToFloat(text, separator);
    return "no error, read " + hexText(value);
  } catch (const EConvertError &error) {
    return error.Message();
  } catch (const std::exception &error) {
    return std::string("wrong error type: ") + error.what();
  }
}

// ---------------------------------------------------------------- reading

struct ReadRow {
  const char *name;
  std::string text;
  char separator;
  Extended expected;
};

// A mantissa of 10^4000 typed in full, then `zeros` more zeros after the
// separator and the exponent -4999: the scaling exponent is -(4999 + zeros).
std::string hugeMantissaTinyScale(std::size_t zeros) {
  return "1" + std::string(4000, '0') + "." + std::string(zeros, '0') +
         "e-4999";
}

const std::vector<ReadRow> &validTexts() {
  static const std::vector<ReadRow> rows = {
      {"plain integer", "100", '.', kHundred},
      {"blanks around", " 100 ", '.', kHundred},
      {"many blanks around", "    100    ", ',', kHundred},
      {"plus sign and exponent", "+1e2", '.', kHundred},
      {"capital E and signed exponent", "1E+2", ',', kHundred},
      {"leading zeros in the exponent do not count", "1e0000000000002", '.',
       kHundred},
      {"letter without digits is exponent zero",
       "1e",
       '.',
       {false, 0x3FFF, kIntegerBit}},
      {"letter and sign without digits",
       "1e-",
       ',',
       {false, 0x3FFF, kIntegerBit}},
      {"separator first", ".5", '.', {false, 0x3FFE, kIntegerBit}},
      {"comma first", ",5", ',', {false, 0x3FFE, kIntegerBit}},
      {"separator last", "5.", '.', {false, 0x4001, 0xA000000000000000u}},
      {"comma last", "5,", ',', {false, 0x4001, 0xA000000000000000u}},
      {"lone separator is zero", ".", '.', kPositiveZero},
      {"lone comma is zero", ",", ',', kPositiveZero},
      {"minus and lone separator", "-.", '.', kNegativeZero},
      {"minus zero keeps its sign", "-0", '.', kNegativeZero},
      {"3.6 is 36 / 10 rounded",
       "3.6",
       '.',
       {false, 0x4000, 0xE666666666666666u}},
      {"3,6 is 36 / 10 rounded",
       "3,6",
       ',',
       {false, 0x4000, 0xE666666666666666u}},
      {"one tenth rounds up", "0.1", '.', {false, 0x3FFB, 0xCCCCCCCCCCCCCCCDu}},
      {"negative with exponent",
       "-2.5e-10",
       '.',
       {true, 0x3FDF, 0x89705F4136B4A597u}},
      {"30 digits: each digit rounds twice",
       "123456789012345678901234567890",
       '.',
       {false, 0x405F, 0xC77487FB61B9F076u}},
      {"exponent 499 is taken whole",
       "1e499",
       '.',
       {false, 0x4678, 0xC7C265EA160544ACu}},
      {"exponent 500 is taken whole",
       "1e500",
       ',',
       {false, 0x467B, 0xF9B2FF649B8695D7u}},
      {"near the top of the range",
       "1e4932",
       '.',
       {false, 0x7FFE, 0xD72CB2A95C7EF6CDu}},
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
      {"scaling beyond the tables is zero", hugeMantissaTinyScale(121), '.',
       kPositiveZero},
      {"negative beyond the tables is minus zero",
       "-" + hugeMantissaTinyScale(121), '.', kNegativeZero},
  };
  return rows;
}

TEST(StrToFloat, ReadsFiguresToTheExpectedBits) {
  for (const ReadRow &row : validTexts()) {
    SCOPED_TRACE(row.name);
    try {
      EXPECT_EQ(StrToFloat(row.text, row.separator), row.expected);
    } catch (const std::exception &error) {
      ADD_FAILURE() << "threw " << error.what();
    }
  }
}

struct InvalidRow {
  const char *name;
  std::string text;
  char separator;
};

const std::vector<InvalidRow> &invalidTexts() {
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
      // The scaled value would be in range; the mantissa alone already is not.
      {"mantissa overflow before a negative exponent",
       "1" + std::string(4933, '0') + "e-100", '.'},
      {"letters", "abc", '.'},
      {"NaN is not a figure", "NAN", '.'},
      {"INF is not a figure", "INF", '.'},
  };
  return rows;
}

TEST(StrToFloat, RefusesTextsThatAreNotFigures) {
  for (const InvalidRow &row : invalidTexts()) {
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
    const char *text;
    char separator;
    const char *message;
  } rows[] = {
      {"", '.', "'' is not a valid floating point value"},
      {"  ", '.', "'  ' is not a valid floating point value"},
      {" 1 000 ", '.', "' 1 000 ' is not a valid floating point value"},
      {"3.6", ',', "'3.6' is not a valid floating point value"},
      {"\t1", '.', "'\t1' is not a valid floating point value"},
      {"xyz", ',', "'xyz' is not a valid floating point value"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(readFailure(row.text, row.separator), row.message);
  }
}

// ------------------------------------------------------- tables of powers

// glibc's strtold is correctly rounded, so it checks the generated table
// without sharing any code with its generator.
bool hostLongDoubleIsExtended() { return LDBL_MANT_DIG == 64; }

Extended extendedFromHost(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, sizeof value);
  Extended x;
  std::memcpy(&x.sig64, bytes, 8);
  const auto signAndExp =
      static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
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
    EXPECT_EQ(tabledPowerOfTen(power),
              extendedFromHost(std::strtold(text.c_str(), nullptr)));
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
    const int afterSeparator =
        static_cast<int>(random() % static_cast<unsigned>(digitCount));
    const int exponent = static_cast<int>(random() % 55) - 27 + afterSeparator;
    std::string text = digits;
    text.insert(text.size() - static_cast<std::size_t>(afterSeparator), ".");
    text += "e" + std::to_string(exponent);
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToFloat(text, '.'),
              extendedFromHost(std::strtold(text.c_str(), nullptr)));
    if (HasFailure()) {
      break; // one failing text tells enough; thousands would bury it
    }
  }
}

} // namespace
} // namespace airintake
