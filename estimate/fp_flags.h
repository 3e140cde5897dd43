#pragma once

#include <cstdint>

namespace airintake {

// The five IEEE exception conditions, collected as sticky bits while an
// operation runs. Nothing here is global: each evaluation owns its flags.
enum FpFlag : std::uint8_t {
    kFlagInvalid = 1u << 0,
    kFlagZeroDivide = 1u << 1,
    kFlagOverflow = 1u << 2,
    kFlagUnderflow = 1u << 3,
    kFlagInexact = 1u << 4,
};

// The conditions that stop an evaluation; underflow and inexact stay quiet.
inline constexpr std::uint8_t kTrappedFlags = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

struct FpFlags {
    std::uint8_t raised = 0;

    void raise(std::uint8_t flag) { raised = static_cast<std::uint8_t>(raised | flag); }
    bool has(std::uint8_t flag) const { return (raised & flag) != 0; }
};

// Throws the error for a trapped flag that is raised (see checkStep).
[[noreturn]] void raiseTrap(const FpFlags& flags);

// Turns the trapped flags raised so far into the matching error:
// invalid -> EInvalidOp, zero-divide -> EZeroDivide, overflow -> EOverflow.
// Quiet flags are ignored. Call it after every operation, so the error names
// the operation that caused it.
inline void checkStep(const FpFlags& flags) {
    if ((flags.raised & kTrappedFlags) != 0) {
        raiseTrap(flags);
    }
}

} // namespace airintake
