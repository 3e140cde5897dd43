#include "estimate/fp_flags.h"

#include "estimate/errors.h"

namespace airintake {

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
