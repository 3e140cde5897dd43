#include "estimate/errors.h"

#include "estimate/fp_flags.h"

#include <string>

namespace airintake {

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' is not a valid floating point value",
                QuotedText{1, text.size()}) {}

EZeroDivide::EZeroDivide() : Exception("Floating point division by zero") {}

EInvalidOp::EInvalidOp() : Exception("Invalid floating point operation") {}

EOverflow::EOverflow() : Exception("Floating point overflow") {}

void raiseTrap(const FpFlags& flags) {
    // One operation raises at most one trapped condition; the order only
    // matters if a caller batches several operations before checking.
    if (flags.has(kFlagInvalid)) {
        throw EInvalidOp();
    }
    if (flags.has(kFlagZeroDivide)) {
        throw EZeroDivide();
    }
    throw EOverflow();
}

} // namespace airintake
