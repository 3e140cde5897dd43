#pragma once

// Private to the engine: 128-bit helpers on plain 64-bit halves. The
// compiler's __int128 is used where it exists (and x86-64's own division
// instruction for divide128()); the portable branch is what MSVC and 32-bit
// builds use, and a test build can force it with AIRINTAKE_PORTABLE_WIDE_INT
// so every branch stays honest.

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(AIRINTAKE_PORTABLE_WIDE_INT)
#define AIRINTAKE_HAVE_INT128 1
#endif

namespace airintake::wide {

#ifdef AIRINTAKE_HAVE_INT128
// __extension__ keeps -Wpedantic quiet about a type ISO C++ lacks.
__extension__ typedef unsigned __int128 NativeU128;
#endif

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

inline int countLeadingZeros64(std::uint64_t x) {
    return std::countl_zero(x);
}

inline U128 multiply64(std::uint64_t a, std::uint64_t b) {
#ifdef AIRINTAKE_HAVE_INT128
    const NativeU128 product = static_cast<NativeU128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    const std::uint64_t aLo = a & 0xFFFFFFFFu;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t lowLow = aLo * bLo;
    const std::uint64_t highLow = aHi * bLo;
    const std::uint64_t lowHigh = aLo * bHi;
    const std::uint64_t highHigh = aHi * bHi;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
#endif
}

struct QuotientAndRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
};

// Divides hi:lo by a divisor with its top bit set; requires hi < divisor so the
// quotient fits in 64 bits.
inline QuotientAndRemainder divide128(U128 numerator, std::uint64_t divisor) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(AIRINTAKE_PORTABLE_WIDE_INT)
    // One instruction, where __int128's division calls a runtime routine. It
    // traps when the quotient does not fit: the precondition above.
    QuotientAndRemainder result;
    __asm__("divq %[divisor]"
            : "=a"(result.quotient), "=d"(result.remainder)
            : "a"(numerator.lo), "d"(numerator.hi), [divisor] "rm"(divisor));
    return result;
#elif defined(AIRINTAKE_HAVE_INT128)
    const NativeU128 n = (static_cast<NativeU128>(numerator.hi) << 64) | numerator.lo;
    return {static_cast<std::uint64_t>(n / divisor), static_cast<std::uint64_t>(n % divisor)};
#else
    // Restoring division, one quotient bit per turn. The partial remainder
    // needs 65 bits, so the bit shifted out of `rem` is kept in `carry`.
    std::uint64_t rem = numerator.hi;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (rem >> 63) != 0;
        rem = (rem << 1) | ((numerator.lo >> bit) & 1u);
        quotient <<= 1;
        if (carry || rem >= divisor) {
            rem -= divisor;
            quotient |= 1u;
        }
    }
    return {quotient, rem};
#endif
}

inline U128 shiftLeft(U128 x, int count) {
    if (count == 0) {
        return x;
    }
    if (count >= 64) {
        return {x.lo << (count - 64), 0};
    }
    return {(x.hi << count) | (x.lo >> (64 - count)), x.lo << count};
}

// Shifts right, dropping the bits shifted out; count below 128.
inline U128 shiftRight(U128 x, int count) {
    if (count == 0) {
        return x;
    }
    if (count >= 64) {
        return {0, x.hi >> (count - 64)};
    }
    return {x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count)};
}

// Shifts right, folding every bit shifted out into the lowest bit ("jamming"),
// so rounding can still tell an exact value from one just above it.
inline U128 shiftRightJam(U128 x, std::uint32_t count) {
    if (count == 0) {
        return x;
    }
    if (count < 64) {
        const bool lost = (x.lo << (64 - count)) != 0;
        return {x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count) | (lost ? 1u : 0u)};
    }
    if (count < 128) {
        const std::uint32_t inHi = count - 64;
        const bool lost = x.lo != 0 || (inHi != 0 && (x.hi << (64 - inHi)) != 0);
        const std::uint64_t kept = inHi == 0 ? x.hi : x.hi >> inHi;
        return {0, kept | (lost ? 1u : 0u)};
    }
    return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
}

inline U128 add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

inline U128 subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

inline bool less(U128 a, U128 b) {
    return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}

} // namespace airintake::wide
