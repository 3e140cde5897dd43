#pragma once

// What only the tests call: ways into the engine that the program itself
// does not take, so that the public headers show the program's own interface.

#include "estimate/decimal_digits.h"
#include "estimate/extended.h"
#include "estimate/figure_mask.h"
#include "estimate/fp_flags.h"

#include <cstdint>

namespace airintake {

// The narrowing to double, with extendedToSingle()'s rounding, subnormals
// and flags: the differential test checks the narrowing on a second format.
//   2^1024 -> infinity + overflow
std::uint64_t extendedToDouble(const Extended& x, FpFlags& flags);

// a - b: add(a, -b), except that a NaN b takes part in choosing the NaN
// with its own sign, as the x87 subtraction does.
//   (1, 1) -> +0     (inf, inf) -> kDefaultNaN + invalid
Extended sub(const Extended& a, const Extended& b, FpFlags& flags);

// The tabled power of ten 10^power rounded once to extended, to nearest, ties
// to even, for a power the tables hold: 0..31, a multiple of 32 up to 480 or a
// multiple of 512 up to 4608. Throws std::out_of_range for any other power.
//   10 -> {0, 0x4002, 0xA000000000000000}
Extended tabledPowerOfTen(int power);

namespace detail {

// The text of a finite, non-zero figure from its 18 digits: writeFigure()
// after eighteenDigits(). The exhaustive test lays out the general path's
// digits with it.
char* writeDigits(char* out, const FigureMask& mask, const DecimalDigits& value, bool negative,
                  char separator);

} // namespace detail

} // namespace airintake
