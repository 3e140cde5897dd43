#pragma once

// Private to the engine: the two decisions of rounding to nearest, ties to
// even, that every rounding in it asks, each written here once.

#include <cstdint>

namespace airintake::detail {

// Whether the kept bits go up by one, given the bits dropped below them,
// `half` (the weight of the highest dropped bit position, so `dropped ==
// half` is a tie) and whether the kept bits are odd.
constexpr bool roundsUpToEven(std::uint64_t dropped, std::uint64_t half, bool keptIsOdd) {
    return dropped > half || (dropped == half && keptIsOdd);
}

// Whether a result below a format's smallest normal is tiny after rounding,
// as underflow is judged: all but a value whose exponent is one below the
// smallest normal's (`exponentBelowNormal` 0) with every kept bit set, that
// rounds up into the smallest normal itself.
constexpr bool tinyAfterRounding(std::int32_t exponentBelowNormal, bool keptAllOnes,
                                 std::uint64_t dropped, std::uint64_t half) {
    return !(exponentBelowNormal == 0 && keptAllOnes && roundsUpToEven(dropped, half, true));
}

} // namespace airintake::detail
