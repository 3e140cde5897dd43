// Reading a figure from text. Writing one back lives in write_figure.cpp;
// both scale by powers of ten through power_of_ten.cpp.

#include "estimate/figure_text/read_figure.h"

#include "estimate/arithmetic/extended_ops.h"
#include "estimate/figure_text/power_of_ten.h"
#include "estimate/figure_text/power_of_ten_table.h"
#include "exception/errors.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace airintake {
namespace {

// Only the space is a blank: a tab in front of the digits makes the text invalid.
constexpr char kBlank = ' ';

// Exponent digits stop being taken once the exponent reaches this, so that
// "1e5000" leaves its last digit over and is refused, while the exponent can
// never grow past 4999.
constexpr std::int64_t kExponentDigitLimit = 500;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::uint64_t digitValue(char c) {
    return static_cast<std::uint64_t>(c - '0');
}

// A position in the text being read; every step moves it forward only.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }
    bool takeIf(char c) {
        if (atEnd() || text[pos] != c) {
            return false;
        }
        ++pos;
        return true;
    }
};

// While the digits make a whole number below 2^64, every step of the
// accumulation is exact in extended precision, so the number is kept as an
// integer: the same value, without the cost of two rounded operations a digit.
struct Mantissa {
    std::uint64_t whole = 0;
    bool isWhole = true; // `whole` holds the value; else `value` does
    Extended value;
    std::int64_t digitsAfterSeparator = 0;
    bool taken = false; // at least one digit or the separator

    Extended extended() const { return isWhole ? extendedFromUint64(whole) : value; }
};

constexpr std::uint64_t kLargestWholeBeforeDigit = (~std::uint64_t{0} - 9) / 10;
constexpr Extended kTen = detail::kPowerOfTenUnits[1];

void skipBlanks(Cursor& cursor) {
    while (cursor.takeIf(kBlank)) {
    }
}

// True for a minus sign; a plus sign or none is positive.
bool takeSign(Cursor& cursor) {
    if (cursor.takeIf('-')) {
        return true;
    }
    cursor.takeIf('+');
    return false;
}

// While the number stays whole a digit costs an integer multiply and add.
// Past 2^64 each digit costs two roundings, v * 10 and then + digit, as the
// figure's precision is that of the accumulator. Flags stay quiet: an
// overflow shows up as an infinite mantissa, which the caller refuses. Once
// it is infinite every later digit leaves it so, and the digits are only
// counted: a text of millions of digits costs no more than scanning it.
// Returns `mantissa` with the digits at the cursor taken into it.
Mantissa takeDigits(Cursor& cursor, Mantissa mantissa, bool afterSeparator) {
    const std::size_t start = cursor.pos;
    while (mantissa.isWhole && mantissa.whole <= kLargestWholeBeforeDigit &&
           isDigit(cursor.peek())) {
        mantissa.whole = mantissa.whole * 10 + digitValue(cursor.peek());
        ++cursor.pos;
    }
    FpFlags quiet;
    for (; isDigit(cursor.peek()); ++cursor.pos) {
        if (mantissa.isWhole || !isInf(mantissa.value)) {
            const Extended digit = extendedFromUint64(digitValue(cursor.peek()));
            mantissa.value = add(mul(mantissa.extended(), kTen, quiet), digit, quiet);
            mantissa.isWhole = false;
        }
    }
    const auto taken = static_cast<std::int64_t>(cursor.pos - start);
    mantissa.taken = mantissa.taken || taken > 0;
    if (afterSeparator) {
        mantissa.digitsAfterSeparator += taken;
    }
    return mantissa;
}

Mantissa takeMantissa(Cursor& cursor, char separator) {
    Mantissa mantissa = takeDigits(cursor, Mantissa{}, false);
    if (cursor.takeIf(separator)) {
        mantissa.taken = true; // a lone separator reads as zero
        mantissa = takeDigits(cursor, mantissa, true);
    }
    return mantissa;
}

// "E" or "e", an optional sign and digits; the letter alone means exponent 0.
std::int64_t takeExponent(Cursor& cursor) {
    if (!cursor.takeIf('E') && !cursor.takeIf('e')) {
        return 0;
    }
    const bool negative = takeSign(cursor);
    std::int64_t exponent = 0;
    while (exponent < kExponentDigitLimit && isDigit(cursor.peek())) {
        exponent = exponent * 10 + static_cast<std::int64_t>(digitValue(cursor.peek()));
        ++cursor.pos;
    }
    return negative ? -exponent : exponent;
}

// Digits alone, at most 19 of them: a whole number below 2^64, which an
// extended holds exactly, so nothing is left to round or scale. Most figures
// typed are like this, and they skip the general reading below. The caller
// widens the number, which then comes back in a register (docs/benchmarks.md).
std::optional<std::uint64_t> plainWholeNumber(std::string_view text) {
    constexpr std::size_t kMaxPlainDigits = 19;
    if (text.empty() || text.size() > kMaxPlainDigits) {
        return std::nullopt;
    }
    std::uint64_t whole = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        whole = whole * 10 + digitValue(c);
    }
    return whole;
}

bool isFinite(const Extended& x) {
    return !isNaN(x) && !isInf(x);
}

// Any other figure: blanks, sign, mantissa, exponent, then one scaling by a
// power of ten. Out of line, so that a plain whole number does not pay for
// the registers this path needs.
[[gnu::noinline]] Extended readFigure(std::string_view text, char separator) {
    Cursor cursor{text};
    skipBlanks(cursor);
    const bool negative = takeSign(cursor);
    const Mantissa mantissa = takeMantissa(cursor, separator);
    if (!mantissa.taken) {
        throw EConvertError(text);
    }
    const std::int64_t exponent = takeExponent(cursor);
    skipBlanks(cursor);
    const Extended digits = mantissa.extended();
    if (!cursor.atEnd() || !isFinite(digits)) {
        throw EConvertError(text);
    }

    // The scaling exponent cannot reach beyond the tables on the positive
    // side (it is at most 4999); below them the result is a zero.
    FpFlags quiet;
    const Extended magnitude =
        scaleByPowerOfTen(digits, exponent - mantissa.digitsAfterSeparator, quiet);
    if (!isFinite(magnitude)) {
        throw EConvertError(text);
    }
    return negative ? negate(magnitude) : magnitude;
}

} // namespace

Extended StrToFloat(std::string_view text, char separator) {
    if (const std::optional<std::uint64_t> whole = plainWholeNumber(text)) {
        return extendedFromUint64(*whole);
    }
    return readFigure(text, separator);
}

} // namespace airintake
