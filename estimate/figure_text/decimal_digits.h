#pragma once

// Private to the formatter: a figure's 18 significant decimal digits, the
// first step of writing it.

#include "estimate/arithmetic/extended.h"

#include <cstdint>
#include <optional>

namespace airintake::detail {

inline constexpr int kSignificantDigits = 18;

// |x| ~ d0.d1...d17 x 10^exponent, with `digits` holding d0...d17 as an
// integer from 10^17 to 10^18 - 1 (or 0 with exponent 0 for a zero).
struct DecimalDigits {
    std::uint64_t digits = 0;
    // As wide as the digits, so that the pair leaves a call in two whole
    // registers (docs/benchmarks.md, the fifth round).
    std::int64_t exponent = 0;

    friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The 18 digits of a finite, non-zero, positive `magnitude`: scaled by a power
// of ten with the rounded steps reading uses (scaleByPowerOfTen) and rounded
// to a whole number, ties to even. Takes the exact path where it applies.
//   359.99997 (0x43B3FFFF as extended) -> {359999969482421875, 2}
DecimalDigits eighteenDigits(const Extended& magnitude);

// The general path: the scaling in the rounded steps themselves, with a
// guess of the decimal exponent that is redone when it misses by one.
DecimalDigits digitsByGeneralScaling(const Extended& magnitude);

// The same result by integer arithmetic alone where the scaling is one
// multiplication by an exact power of ten, 10^0 to 10^27 (figures from about
// 10^-10 up to 10^18); nothing elsewhere.
std::optional<DecimalDigits> digitsByExactScaling(const Extended& magnitude);

} // namespace airintake::detail
