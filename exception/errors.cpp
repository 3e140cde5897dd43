/*
 * Builds each error's message, which the Exception base then stores.
 */
#include "exception/errors.h"

#include <string>

namespace airintake {

// Offset 1 skips the opening quote; an empty text still sets a range, {1, 0}.
EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' is not a valid floating point value",
                QuotedRange{1, text.size()}) {}

EZeroDivide::EZeroDivide() : Exception("Floating point division by zero") {}

EInvalidOp::EInvalidOp() : Exception("Invalid floating point operation") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

} // namespace airintake
