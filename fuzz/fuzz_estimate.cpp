// Any pair of texts either gives the three result texts or raises exactly one
// of the four errors with its message, and which one is predictable wherever
// the reading of the figures alone decides it.
#include "estimate/air_intake.h"
#include "estimate/arithmetic/narrowing.h"
#include "estimate/figure_text/read_figure.h"
#include "estimate/result_text_for_tests.h"
#include "exception/errors.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace airintake::fuzz {
namespace {

struct Outcome {
    enum Kind { kTexts, kConvert, kZeroDivide, kInvalidOp, kOverflow } kind = kTexts;
    std::string message;
};

// What the reading of the figures alone decides: the first text that is not a
// figure, a power or speed beyond single precision, a zero speed. kTexts here
// means "decided later, by the arithmetic".
Outcome predictFromReading(std::string_view speedText, std::string_view powerText, char separator,
                           Single& power, Single& speed) {
    FpFlags flags;
    try {
        power = extendedToSingle(StrToFloat(powerText, separator), flags);
    } catch (const EConvertError&) {
        return {Outcome::kConvert, expectedConvertMessage(powerText)};
    }
    if (flags.has(kFlagOverflow)) {
        return {Outcome::kOverflow, "Floating point overflow"};
    }
    try {
        speed = extendedToSingle(StrToFloat(speedText, separator), flags);
    } catch (const EConvertError&) {
        return {Outcome::kConvert, expectedConvertMessage(speedText)};
    }
    if (flags.has(kFlagOverflow)) {
        return {Outcome::kOverflow, "Floating point overflow"};
    }
    if ((speed.bits & 0x7FFFFFFFu) == 0) {
        return {Outcome::kZeroDivide, "Floating point division by zero"};
    }
    return {};
}

Outcome runEstimate(std::string_view speedText, std::string_view powerText, char separator,
                    AirIntakeEstimate& estimate) {
    try {
        estimate = EstimateAirIntake(speedText, powerText, separator);
        return {};
    } catch (const EConvertError& error) {
        return {Outcome::kConvert, error.Message()};
    } catch (const EZeroDivide& error) {
        return {Outcome::kZeroDivide, error.Message()};
    } catch (const EInvalidOp& error) {
        return {Outcome::kInvalidOp, error.Message()};
    } catch (const EOverflow& error) {
        return {Outcome::kOverflow, error.Message()};
    }
    // Any other exception leaves and ends the run as a finding.
}

void checkMessage(const Outcome& got, std::string_view input) {
    static const char* const kMessages[] = {"", "", "Floating point division by zero",
                                            "Invalid floating point operation",
                                            "Floating point overflow"};
    if (got.kind != Outcome::kTexts && got.kind != Outcome::kConvert &&
        got.message != kMessages[got.kind]) {
        fail("message '" + got.message + "'", input);
    }
}

// A negative area (power and speed of opposite signs) meets the domain error
// at both square roots and leaves NaN sides; otherwise every result is finite.
void checkTexts(const AirIntakeTexts& texts, std::size_t domainReports, Single power, Single speed,
                std::string_view input) {
    const bool negativeArea = ((power.bits ^ speed.bits) & 0x80000000u) != 0;
    if (domainReports != (negativeArea ? 2u : 0u)) {
        fail(std::to_string(domainReports) + " domain reports", input);
    }
    const std::string all = toStdString(texts.inletArea) + "|" + toStdString(texts.inletPair) +
                            "|" + toStdString(texts.outlet);
    if (negativeArea && texts.inletPair != " Duas entradas de NAN xNAN cm") {
        fail("pair '" + toStdString(texts.inletPair) + "'", input);
    }
    if (!negativeArea &&
        (all.find("NAN") != std::string::npos || all.find("INF") != std::string::npos)) {
        fail("texts '" + all + "'", input);
    }
}

void checkEstimate(std::string_view speedText, std::string_view powerText, char separator,
                   std::string_view input) {
    Single power;
    Single speed;
    const Outcome predicted = predictFromReading(speedText, powerText, separator, power, speed);
    AirIntakeEstimate estimate;
    const Outcome got = runEstimate(speedText, powerText, separator, estimate);
    checkMessage(got, input);
    const std::size_t domainReports = estimate.domainErrors.size();
    if (domainReports > 2) {
        fail(std::to_string(domainReports) + " domain reports", input);
    }
    for (const std::string& report : estimate.domainErrors) {
        if (report != "pow: DOMAIN error") {
            fail("domain report '" + report + "'", input);
        }
    }
    if (predicted.kind != Outcome::kTexts) {
        if (got.kind != predicted.kind || got.message != predicted.message) {
            fail("expected '" + predicted.message + "', got '" + got.message + "'", input);
        }
        return;
    }
    // The reading decided nothing: no text can be blamed, and only a zero
    // speed divides by zero.
    if (got.kind == Outcome::kConvert || got.kind == Outcome::kZeroDivide) {
        fail("unexpected '" + got.message + "'", input);
    }
    if (got.kind == Outcome::kTexts) {
        checkTexts(estimate.texts, domainReports, power, speed, input);
    }
}

} // namespace
} // namespace airintake::fuzz

// The input is the speed text, a line feed, and the power text; without a
// line feed it is all speed and the power text is empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace airintake::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineFeed = input.find('\n');
    const std::string_view speedText = input.substr(0, lineFeed);
    const std::string_view powerText =
        lineFeed == std::string_view::npos ? std::string_view() : input.substr(lineFeed + 1);
    checkEstimate(speedText, powerText, '.', input);
    checkEstimate(speedText, powerText, ',', input);
    return 0;
}
