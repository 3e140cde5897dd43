#pragma once

// Printing for the bit-level tests: a mismatch shows as sign.exponent.significand
// in hex plus the raised flags, so the differing bit is visible at a glance.

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace airintake {

// One letter per flag in a fixed column, '.' where it is not raised:
// I invalid, Z zero-divide, O overflow, U underflow, X inexact.
// "..O.X" is an overflow, "...UX" an inexact tiny result.
inline std::string flagLetters(std::uint8_t raised) {
    const char letters[] = "IZOUX";
    const std::uint8_t masks[] = {kFlagInvalid, kFlagZeroDivide, kFlagOverflow, kFlagUnderflow,
                                  kFlagInexact};
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += (raised & masks[i]) != 0 ? letters[i] : '.';
    }
    return text;
}

// "0.3FFF.8000000000000000" is +1.
inline std::string hexText(const Extended& x) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%04X.%016llX", x.signBit ? 1 : 0,
                  static_cast<unsigned>(x.biasedExp), static_cast<unsigned long long>(x.sig64));
    return text;
}

// "0x3F800000" is 1.0f.
inline std::string hexText(Single x) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(x.bits));
    return text;
}

inline std::string hexText64(std::uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(bits));
    return text;
}

// GoogleTest finds these by argument-dependent lookup.
inline void PrintTo(const Extended& x, std::ostream* out) {
    *out << hexText(x);
}
inline void PrintTo(const Single& x, std::ostream* out) {
    *out << hexText(x);
}

// A result together with the flags its operation raised, compared as one value
// so that a wrong flag and a wrong bit fail the same expectation.
template <typename Value> struct Outcome {
    Value value{};
    std::uint8_t flags = 0;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

using ExtendedOutcome = Outcome<Extended>;
using SingleOutcome = Outcome<Single>;

// A double travels as its bit pattern; wrap it so it prints in hex.
struct DoubleBits {
    std::uint64_t bits = 0;

    friend bool operator==(const DoubleBits&, const DoubleBits&) = default;
};
using DoubleOutcome = Outcome<DoubleBits>;

inline void PrintTo(const DoubleBits& x, std::ostream* out) {
    *out << hexText64(x.bits);
}

template <typename Value> void PrintTo(const Outcome<Value>& x, std::ostream* out) {
    PrintTo(x.value, out);
    *out << " [" << flagLetters(x.flags) << "]";
}

} // namespace airintake
