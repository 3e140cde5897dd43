#pragma once

#include "estimate/errors.h"
#include "estimate/result_text.h"

#include <functional>
#include <string>
#include <string_view>

namespace airintake {

// The three texts the window shows after a successful estimate.
struct AirIntakeTexts {
    ResultText inletArea;
    ResultText inletPair;
    ResultText outlet;

    friend bool operator==(const AirIntakeTexts&, const AirIntakeTexts&) = default;
};

// Called when a square root meets a negative area, with the maths routine's
// report ("pow: DOMAIN error"); the evaluation waits for it to return and then
// goes on with a NaN root.
using DomainErrorHook = std::function<void(const std::string& report)>;

// Writes the report to standard error: the behaviour without a window.
void reportDomainErrorToStderr(const std::string& report);

struct EstimateSettings {
    char decimalSeparator = '.';
    DomainErrorHook onDomainError = reportDomainErrorToStderr;
};

// Estimates the air openings for a climb speed (km/h) and an engine power
// (HP), both as typed. Reads the power first, then the speed; every
// intermediate quantity is a single-precision number computed with a 64-bit
// significand and rounded when stored. Raises EConvertError for a text that is
// not a figure, EOverflow for a figure or quantity beyond single precision,
// EZeroDivide for a zero speed and EInvalidOp for a zero area.
// The texts are the inlet area A; a pair of equal inlets, each the single
// inlet c x w (c = 1.3 sqrt(A), w = A / c) halved along its length, so each
// is c/2 x w and the two together give A; and the outlet area 1.2 A with the
// sides of a rectangle of it.
//   ("100", "70") -> {"   360.00 cm2", " Duas entradas de  12.33 x 14.60 cm",
//                     "   432.00 cm2 ou    41.57 x    10.39 cm "}
AirIntakeTexts EstimateAirIntake(std::string_view speedText, std::string_view powerText,
                                 const EstimateSettings& settings);

} // namespace airintake
