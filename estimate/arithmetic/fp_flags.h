#pragma once

#include <cstdint>

namespace airintake {

// The five IEEE exception conditions, collected as sticky bits while an
// operation runs. Nothing here is global: each evaluation owns its flags,
// and decides which of them stop it.
enum FpFlag : std::uint8_t {
    kFlagInvalid = 1u << 0,
    kFlagZeroDivide = 1u << 1,
    kFlagOverflow = 1u << 2,
    kFlagUnderflow = 1u << 3,
    kFlagInexact = 1u << 4,
};

struct FpFlags {
    std::uint8_t raised = 0;

    void raise(std::uint8_t flag) { raised = static_cast<std::uint8_t>(raised | flag); }
    bool has(std::uint8_t flag) const { return (raised & flag) != 0; }
};

} // namespace airintake
