// Every extended and single bit pattern can be written with both masks and
// both separators; where the text is a figure, it reads back to within the
// rounding that writing it allowed.
#include "estimate/figure_text/read_figure.h"
#include "estimate/figure_text/write_figure_for_tests.h"
#include "exception/errors.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace airintake::fuzz {
namespace {

// Text and figure side by side for the failure report.
[[noreturn]] void failFormat(const std::string& why, const Extended& x, const std::string& text) {
    fail(why + " for " + describe(x), text);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "-"? blanks whole-digits separator two-digits, as the mask lays it out.
// Returns the text without the sign and the blanks, ready to read back.
std::string checkMaskedShape(const std::string& text, std::string_view mask, const Extended& x,
                             char separator) {
    const std::size_t blanks = mask.find('0');
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);
    if (body.size() < blanks + 4 || body.substr(0, blanks) != mask.substr(0, blanks)) {
        failFormat("mask blanks missing", x, text);
    }
    const std::string_view number = body.substr(blanks);
    const std::string_view whole = number.substr(0, number.size() - 3);
    const std::string_view decimals = number.substr(number.size() - 2);
    if (!allDigits(whole) || !allDigits(decimals) || number[number.size() - 3] != separator ||
        (whole.size() > 1 && whole[0] == '0')) {
        failFormat("not a masked figure", x, text);
    }
    const bool roundsToZero = whole == "0" && decimals == "00";
    if (negative != (x.signBit && !roundsToZero)) {
        failFormat("wrong sign", x, text);
    }
    return std::string(number);
}

// "-"? digit (separator digits without trailing zero)? "E" exponent.
void checkGeneralShape(const std::string& text, const Extended& x, char separator) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);
    const std::size_t letter = body.find('E');
    if (letter == std::string_view::npos || negative != x.signBit) {
        failFormat("not a general figure", x, text);
    }
    const std::string_view mantissa = body.substr(0, letter);
    const std::string_view exponent = body.substr(letter + 1);
    const bool hasFraction = mantissa.size() > 1;
    if (!allDigits(mantissa.substr(0, 1)) || mantissa[0] == '0' || !allDigits(exponent) ||
        exponent[0] == '0' ||
        (hasFraction && (mantissa[1] != separator || !allDigits(mantissa.substr(2)) ||
                         mantissa.back() == '0' || mantissa.size() > 16))) {
        failFormat("not a general figure", x, text);
    }
}

void checkReadBack(const std::string& text, const Extended& x, char separator,
                   long double tolerance) {
    if constexpr (kHostHasExtended) {
        Extended back;
        try {
            back = StrToFloat(text, separator);
        } catch (const EConvertError&) {
            failFormat("text does not read back", x, text);
        }
        const long double hostX = toHost(x);
        if (fabsl(fabsl(toHost(back)) - fabsl(hostX)) > tolerance) {
            failFormat("reads back as " + describe(back), x, text);
        }
    }
}

void checkOne(std::string_view mask, const Extended& x, char separator) {
    const std::string text = FormatFloat(mask, x, separator);
    if (isNaN(x) || isInf(x)) {
        const char* expected = isNaN(x) ? "NAN" : (x.signBit ? "-INF" : "INF");
        if (text != expected) {
            failFormat("expected " + std::string(expected), x, text);
        }
        return;
    }
    const long double magnitude = fabsl(toHost(x));
    const bool general = text.find('E') != std::string::npos;
    if constexpr (kHostHasExtended) {
        // Between the two limits rounding to 18 digits may carry into a 19th.
        if ((general && magnitude < 9.99e17L) || (!general && magnitude >= 1e18L)) {
            failFormat("wrong form for the magnitude", x, text);
        }
    }
    if (!general) {
        // 18 significant digits, then half away from zero at the second decimal.
        checkReadBack(checkMaskedShape(text, mask, x, separator), x, separator,
                      0.005L * (1 + 1e-15L) + magnitude * 1e-17L);
        return;
    }
    checkGeneralShape(text, x, separator);
    // 15 significant digits; near the top of the range the rounded text may
    // lie beyond the largest extended number and so cannot be read.
    if (x.biasedExp < kExtendedMaxExp - 8) {
        checkReadBack(text.substr(text[0] == '-' ? 1 : 0), x, separator, magnitude * 1e-14L);
    }
}

void checkAllLayouts(const Extended& x) {
    for (const char separator : {'.', ','}) {
        checkOne("   0.00", x, separator);
        checkOne(" 0.00", x, separator);
    }
}

// Any ten bytes, made canonical: the engine never produces anything else.
Extended extendedFromBytes(const std::uint8_t* bytes) {
    Extended x;
    std::uint16_t signAndExp = 0;
    std::memcpy(&x.sig64, bytes, 8);
    std::memcpy(&signAndExp, bytes + 8, 2);
    x.signBit = (signAndExp & 0x8000u) != 0;
    x.biasedExp = static_cast<std::uint16_t>(signAndExp & 0x7FFFu);
    x.sig64 = x.biasedExp == 0 ? x.sig64 & ~kIntegerBit : x.sig64 | kIntegerBit;
    return x;
}

} // namespace
} // namespace airintake::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace airintake;
    using namespace airintake::fuzz;
    if (size >= 4) {
        Single single;
        std::memcpy(&single.bits, data, 4);
        FpFlags flags;
        checkAllLayouts(extendedFromSingle(single, flags));
    }
    if (size >= 10) {
        checkAllLayouts(extendedFromBytes(data));
    }
    return 0;
}
