#pragma once

#include "estimate/result_text.h"
#include "exception/errors.h"

#include <string>
#include <string_view>
#include <vector>

namespace airintake {

// What one estimate gives: its three texts, and the reports the maths
// routine made on the way, in the order it made them ("pow: DOMAIN error" for
// each square root of a negative area, so none or two). The reports are data:
// the caller shows them, before the texts, however it shows things.
struct AirIntakeEstimate {
    AirIntakeTexts texts;
    std::vector<std::string> domainErrors;

    friend bool operator==(const AirIntakeEstimate&, const AirIntakeEstimate&) = default;
};

// Estimates the air openings for a climb speed (km/h) and an engine power
// (HP), both as typed, read and written with `decimalSeparator`: the one
// symbol taken for the whole estimate, so no change made meanwhile can mix
// two. Reads the power first, then the speed; every
// intermediate quantity is a single-precision number computed with a 64-bit
// significand and rounded when stored. Raises EConvertError for a text that is
// not a figure, EOverflow for a figure or quantity beyond single precision,
// EZeroDivide for a zero speed and EInvalidOp for a zero area.
// The texts are the inlet area A; a pair of equal inlets, each the single
// inlet c x w (c = 1.3 sqrt(A), w = A / c) halved along its length, so each
// is c/2 x w and the two together give A; and the outlet area 1.2 A with the
// sides of a rectangle of it. A negative area raises nothing: each root of
// it is reported and is a NaN, which the later steps carry quietly.
//   ("100", "70", '.') -> {{"   360.00 cm2", " Duas entradas de  12.33 x 14.60 cm",
//                           "   432.00 cm2 ou    41.57 x    10.39 cm "}, {}}
//   ("-100", "70", '.') -> {{"-   360.00 cm2", " Duas entradas de NAN xNAN cm",
//                            "-   432.00 cm2 ou NAN x NAN cm "},
//                           {"pow: DOMAIN error", "pow: DOMAIN error"}}
AirIntakeEstimate EstimateAirIntake(std::string_view speedText, std::string_view powerText,
                                    char decimalSeparator);

} // namespace airintake
