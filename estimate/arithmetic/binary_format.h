#pragma once

// The IEEE binary interchange formats the extended value is stored in, and
// every bit constant of theirs, worked out from three numbers.

#include <bit>
#include <cstdint>

namespace airintake {

// An IEEE 754 single-precision number, held as its bit pattern so that no
// host float arithmetic ever touches it.
struct Single {
    std::uint32_t bits = 0;

    friend bool operator==(const Single&, const Single&) = default;
};

// An IEEE binary format; its patterns are handled as 64-bit integers.
struct BinaryFormat {
    int fracBits;        // 23 for single, 52 for double
    std::int32_t expMax; // all-ones biased exponent: 0xFF, 0x7FF
    std::int32_t bias;   // 127, 1023

    constexpr int totalBits() const {
        return 1 + static_cast<int>(std::bit_width(static_cast<std::uint32_t>(expMax))) + fracBits;
    }
    constexpr std::uint64_t signBit() const { return std::uint64_t{1} << (totalBits() - 1); }
    // The biased exponent all ones and a zero fraction: +infinity.
    constexpr std::uint64_t infinity() const {
        return static_cast<std::uint64_t>(expMax) << fracBits;
    }
    constexpr std::uint64_t fractionMask() const { return hiddenBit() - 1; }
    // The integer bit a normal number has but does not store.
    constexpr std::uint64_t hiddenBit() const { return std::uint64_t{1} << fracBits; }
    // The highest fraction bit: set in a quiet NaN, clear in a signalling one.
    constexpr std::uint64_t quietBit() const { return std::uint64_t{1} << (fracBits - 1); }
};

inline constexpr BinaryFormat kSingleFormat{23, 0xFF, 127};
inline constexpr BinaryFormat kDoubleFormat{52, 0x7FF, 1023};

// A single from a pattern of kSingleFormat's 32 bits.
constexpr Single singleFromBits(std::uint64_t pattern) {
    return {static_cast<std::uint32_t>(pattern)};
}

constexpr bool isNaN(Single x) {
    return (x.bits & kSingleFormat.infinity()) == kSingleFormat.infinity() &&
           (x.bits & kSingleFormat.fractionMask()) != 0;
}
constexpr bool isInf(Single x) {
    return (x.bits & ~kSingleFormat.signBit()) == kSingleFormat.infinity();
}

} // namespace airintake
