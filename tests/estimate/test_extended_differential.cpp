// An independent oracle for the 80-bit arithmetic: the host's own x87 unit.
// Where `long double` is the x87 extended format, every operation is run on a
// million pseudo-random operands from a fixed seed, both in the engine and on
// the hardware, and the result bits and all five flags must agree. The
// operands are drawn on purpose near the places where rounding code goes
// wrong: ties, carries, the subnormal and overflow edges of the extended,
// double and single formats, signed zeros, infinities and NaNs with payloads.

#include "estimate/arithmetic/compare.h"
#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/extended_ops.h"
#include "estimate/arithmetic/extended_ops_for_tests.h"
#include "estimate/arithmetic/narrowing.h"
#include "estimate/arithmetic/narrowing_for_tests.h"
#include "estimate/arithmetic/round_to_integral.h"
#include "estimate/arithmetic/square_root.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
#define AIRINTAKE_HOST_IS_X87 1
#else
#define AIRINTAKE_HOST_IS_X87 0
#endif

#if AIRINTAKE_HOST_IS_X87

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace airintake {
namespace {

// Enough to meet each rare case (a tie at a subnormal position, a NaN pair
// with equal payloads) thousands of times. AIRINTAKE_DIFFERENTIAL_CASES
// raises it for a longer hunt.
long casesPerOperation() {
    if (const char* text = std::getenv("AIRINTAKE_DIFFERENTIAL_CASES")) {
        const long cases = std::strtol(text, nullptr, 10);
        if (cases > 0) {
            return cases;
        }
    }
    return 1'000'000;
}

constexpr std::uint64_t kAllOnes = 0xFFFFFFFFFFFFFFFFu;

// ---------------------------------------------------------------------------
// The host side

long double toHost(const Extended& x) {
    unsigned char bytes[sizeof(long double)] = {};
    const auto signExp = static_cast<std::uint16_t>((x.signBit ? 0x8000u : 0u) | x.biasedExp);
    std::memcpy(bytes, &x.sig64, sizeof x.sig64);
    std::memcpy(bytes + 8, &signExp, sizeof signExp);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

Extended fromHost(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    Extended x;
    std::uint16_t signExp;
    std::memcpy(&x.sig64, bytes, sizeof x.sig64);
    std::memcpy(&signExp, bytes + 8, sizeof signExp);
    x.signBit = (signExp & 0x8000u) != 0;
    x.biasedExp = static_cast<std::uint16_t>(signExp & 0x7FFFu);
    return x;
}

std::uint8_t hostFlags() {
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    std::uint8_t flags = 0;
    const std::pair<int, std::uint8_t> pairs[] = {{FE_INVALID, kFlagInvalid},
                                                  {FE_DIVBYZERO, kFlagZeroDivide},
                                                  {FE_OVERFLOW, kFlagOverflow},
                                                  {FE_UNDERFLOW, kFlagUnderflow},
                                                  {FE_INEXACT, kFlagInexact}};
    for (const auto& [hostFlag, flag] : pairs) {
        if ((raised & hostFlag) != 0) {
            flags = static_cast<std::uint8_t>(flags | flag);
        }
    }
    return flags;
}

// The oracle is only our format with a 64-bit significand, nearest rounding
// and every exception masked: set that control word for the test's duration.
class X87Setup {
public:
    X87Setup() {
        asm volatile("fnstcw %0" : "=m"(m_saved));
        const std::uint16_t controlWord = 0x037F;
        asm volatile("fldcw %0" : : "m"(controlWord));
    }
    ~X87Setup() { asm volatile("fldcw %0" : : "m"(m_saved)); }
    X87Setup(const X87Setup&) = delete;
    X87Setup& operator=(const X87Setup&) = delete;

private:
    std::uint16_t m_saved = 0;
};

enum class Op { Add, Sub, Mul, Div };

ExtendedOutcome hostBinary(Op op, const Extended& a, const Extended& b) {
    volatile long double x = toHost(a);
    volatile long double y = toHost(b);
    volatile long double result = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    switch (op) {
    case Op::Add:
        result = x + y;
        break;
    case Op::Sub:
        result = x - y;
        break;
    case Op::Mul:
        result = x * y;
        break;
    case Op::Div:
        result = x / y;
        break;
    }
    const std::uint8_t raised = hostFlags();
    return {fromHost(result), raised};
}

// The loads go through the instruction itself too: a 32-bit x86 compiler may
// pass a float through the x87 on its way to memory, which quiets a
// signalling NaN (and raises invalid) before the conversion under test.
ExtendedOutcome hostFromSingle(Single s) {
    long double result;
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("flds %1" : "=t"(result) : "m"(s.bits));
    const std::uint8_t raised = hostFlags();
    return {fromHost(result), raised};
}

ExtendedOutcome hostFromDouble(std::uint64_t bits) {
    long double result;
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("fldl %1" : "=t"(result) : "m"(bits));
    const std::uint8_t raised = hostFlags();
    return {fromHost(result), raised};
}

// The narrowing stores go through the instruction itself: in C++ converting a
// value beyond the target's range is undefined, on the x87 it is an overflow.
SingleOutcome hostToSingle(const Extended& x) {
    const long double value = toHost(x);
    float result;
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("fsts %0" : "=m"(result) : "t"(value));
    const std::uint8_t raised = hostFlags();
    return {{std::bit_cast<std::uint32_t>(result)}, raised};
}

DoubleOutcome hostToDouble(const Extended& x) {
    const long double value = toHost(x);
    double result;
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("fstl %0" : "=m"(result) : "t"(value));
    const std::uint8_t raised = hostFlags();
    return {{std::bit_cast<std::uint64_t>(result)}, raised};
}

// FRNDINT gives the flags; nearbyintl, which keeps inexact quiet, must agree
// on the value, or the oracle itself is suspect.
ExtendedOutcome hostRoundToIntegral(const Extended& x) {
    long double value = toHost(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("frndint" : "+t"(value));
    const std::uint8_t raised = hostFlags();
    return {fromHost(value), raised};
}

Extended hostNearbyInt(const Extended& x) {
    return fromHost(std::nearbyintl(toHost(x)));
}

// A single's square root is taken in double and rounded once more: double has
// more than twice the bits plus two, so the second rounding cannot go wrong.
Single hostSquareRoot(Single x) {
    const double root = std::sqrt(static_cast<double>(std::bit_cast<float>(x.bits)));
    return {std::bit_cast<std::uint32_t>(static_cast<float>(root))};
}

// ---------------------------------------------------------------------------
// Building operands

// Extended values in order, as one integer: the encoding is monotonic once
// the explicit integer bit is folded into the exponent. The integer needs 79
// bits; it is kept as two halves because 32-bit x86, whose x87 is the best
// oracle for the engine's portable arithmetic, has no __int128.
struct Linear {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend bool operator<(const Linear& a, const Linear& b) {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }
};

Linear plus(Linear a, Linear b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

// Requires b <= a.
Linear minus(Linear a, Linear b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

// exponent * 2^63
Linear exponentPlace(std::uint64_t exponent) {
    return {exponent >> 1, exponent << 63};
}

Linear linearOf(const Extended& x) {
    if (x.biasedExp == 0) {
        return {0, x.sig64};
    }
    return plus(exponentPlace(x.biasedExp - 1u), {0, x.sig64});
}

const Linear kLargestLinear = plus(exponentPlace(0x7FFEu - 1u), {0, kAllOnes});

Extended fromLinear(bool signBit, Linear linear) {
    if (linear.hi == 0 && linear.lo < kIntegerBit) {
        return {signBit, 0, linear.lo};
    }
    // Taking (exponent - 1) * 2^63 away leaves the integer bit and the low 63 bits.
    const auto exponent = static_cast<std::uint16_t>((linear.hi << 1) | (linear.lo >> 63));
    return {signBit, exponent, kIntegerBit | linear.lo};
}

// Moves a finite x by multiple * 2^shift encodings (shift up to 64), clamped
// to the finite range.
Extended nudge(const Extended& x, int multiple, int shift = 0) {
    const auto size = static_cast<std::uint64_t>(multiple < 0 ? -multiple : multiple);
    const Linear steps = shift == 0    ? Linear{0, size}
                         : shift == 64 ? Linear{size, 0}
                                       : Linear{size >> (64 - shift), size << shift};
    const Linear linear = linearOf(x);
    if (multiple >= 0) {
        const Linear moved = plus(linear, steps);
        return fromLinear(x.signBit, kLargestLinear < moved ? kLargestLinear : moved);
    }
    return fromLinear(x.signBit, linear < steps ? Linear{} : minus(linear, steps));
}

// sig * 2^(exponent - 63) with the top bit of sig set, shifted into a
// subnormal or clamped to the largest finite value where the range ends.
Extended makeFinite(bool signBit, int exponent, std::uint64_t sig) {
    sig |= kIntegerBit;
    const int biased = exponent + kExtendedBias;
    if (biased >= kExtendedMaxExp) {
        return {signBit, 0x7FFE, kAllOnes};
    }
    if (biased >= 1) {
        return {signBit, static_cast<std::uint16_t>(biased), sig};
    }
    const int shift = 1 - biased;
    return {signBit, 0, shift >= 64 ? 0 : sig >> shift};
}

// A target format's rounding point: `precision` bits, smallest normal 2^minExponent.
struct Format {
    int precision;
    int minExponent;
    int maxExponent;
};
constexpr Format kSingleFormat{24, -126, 127};
constexpr Format kDoubleFormat{53, -1022, 1023};
constexpr Format kExtendedFormat{64, -16382, 16383};

// The bits of a value of exponent e that survive rounding into `format`.
int keptBits(const Format& format, int exponent) {
    return exponent >= format.minExponent ? format.precision
                                          : format.precision - (format.minExponent - exponent);
}

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    std::uint64_t bits() { return m_random(); }
    int between(int low, int high) {
        return low + static_cast<int>(m_random() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool coin() { return (m_random() & 1u) != 0; }
    bool oneIn(int n) { return between(1, n) == 1; }

    // Significands that stress rounding: random, or runs of ones and zeros.
    std::uint64_t significand() {
        switch (between(0, 7)) {
        case 0:
            return kIntegerBit;
        case 1:
            return kAllOnes;
        case 2:
            return kIntegerBit + bits() % 4;
        case 3:
            return kAllOnes - bits() % 4;
        case 4:
            return kIntegerBit | (bits() >> between(1, 63));
        default:
            return kIntegerBit | bits();
        }
    }

    // `kept` random bits followed by exactly one half of the last of them: a
    // tie for a format that keeps that many. Now and then one encoding off.
    Extended tie(bool signBit, int exponent, int kept) {
        std::uint64_t sig = kIntegerBit | bits();
        if (kept <= 0) {
            sig = kIntegerBit;
        } else {
            const std::uint64_t half = std::uint64_t{1} << (63 - kept);
            sig = (sig & ~(half | (half - 1))) | half;
        }
        Extended x = makeFinite(signBit, exponent, sig);
        if (oneIn(4)) {
            x = nudge(x, coin() ? 1 : -1);
        }
        return x;
    }

    Extended tieFor(const Format& format) {
        const int exponent = between(format.minExponent - format.precision, format.maxExponent);
        return tie(coin(), exponent, keptBits(format, exponent));
    }

    Extended nearEdge() {
        static const Extended kEdges[] = {
            {0, 0x3FFF, kIntegerBit},        // 1
            {0, 0x3F81, kIntegerBit},        // smallest normal single
            {0, 0x3F6A, kIntegerBit},        // smallest subnormal single
            {0, 0x407E, 0xFFFFFF0000000000}, // largest single
            {0, 0x407E, 0xFFFFFF8000000000}, // single overflow threshold
            {0, 0x3C01, kIntegerBit},        // smallest normal double
            {0, 0x3BCD, kIntegerBit},        // smallest subnormal double
            {0, 0x43FE, 0xFFFFFFFFFFFFFC00}, // double overflow threshold
            {0, 0x0001, kIntegerBit},        // smallest normal extended
            {0, 0x0000, 0x0000000000000001}, // smallest subnormal extended
            {0, 0x7FFE, kAllOnes},           // largest extended
        };
        Extended x = kEdges[between(0, static_cast<int>(std::size(kEdges)) - 1)];
        x.signBit = coin();
        const int multiple = between(-4, 4);
        return nudge(x, multiple, between(0, 64));
    }

    Extended quietNaN() {
        std::uint64_t payload = bits() >> between(2, 63);
        if (oneIn(3)) {
            payload &= 0xFFFFFF0000000000u; // what a single can carry
        }
        return {coin(), kExtendedMaxExp, kIntegerBit | kQuietBit | payload};
    }

    Extended signalingNaN() {
        std::uint64_t payload = bits() >> between(2, 63);
        if (payload == 0) {
            payload = 1;
        }
        return {coin(), kExtendedMaxExp, kIntegerBit | payload};
    }

    Extended special() {
        switch (between(0, 3)) {
        case 0:
            return {coin(), 0, 0};
        case 1:
            return {coin(), kExtendedMaxExp, kIntegerBit};
        case 2:
            return quietNaN();
        default:
            return signalingNaN();
        }
    }

    // Any canonical encoding at all.
    Extended anyBits() {
        const auto biasedExp = static_cast<std::uint16_t>(bits() & 0x7FFFu);
        std::uint64_t sig = bits();
        if (biasedExp == 0) {
            sig &= ~kIntegerBit;
        } else {
            sig |= kIntegerBit;
        }
        return {coin(), biasedExp, sig};
    }

    // The general mix, each kind under its own name for the report.
    Extended any(const char*& kind) {
        switch (between(0, 11)) {
        case 0:
        case 1:
            kind = "random bits";
            return anyBits();
        case 2:
            kind = "near one";
            return makeFinite(coin(), between(-2, 1), significand());
        case 3:
            kind = "extended subnormal";
            return {coin(), 0, (bits() >> between(1, 63))};
        case 4:
            kind = "single subnormal range";
            return makeFinite(coin(), between(-152, -125), significand());
        case 5:
        case 6:
            kind = "near a format edge";
            return nearEdge();
        case 7:
            kind = "single tie";
            return tieFor(kSingleFormat);
        case 8:
            kind = "double tie";
            return tieFor(kDoubleFormat);
        case 9:
            kind = "double subnormal range";
            return makeFinite(coin(), between(-1080, -1020), significand());
        case 10:
            kind = "moderate";
            return makeFinite(coin(), between(-80, 80), significand());
        default:
            kind = "zero, infinity or NaN";
            return special();
        }
    }

private:
    std::mt19937_64 m_random;
};

int exponentOf(const Extended& x) {
    return x.biasedExp == 0 ? 1 - kExtendedBias : x.biasedExp - kExtendedBias;
}

// An exponent for a product or quotient that lands near where the extended
// range ends, or anywhere.
int targetExponent(OperandSource& source) {
    switch (source.between(0, 3)) {
    case 0:
        return kExtendedFormat.minExponent + source.between(-66, 3);
    case 1:
        return kExtendedFormat.maxExponent + source.between(-2, 1);
    default:
        return source.between(-200, 200);
    }
}

// An odd number of exactly `width` bits, at the top of a significand.
std::uint64_t oddOfWidth(OperandSource& source, int width) {
    const std::uint64_t odd =
        (source.bits() >> (64 - width)) | (std::uint64_t{1} << (width - 1)) | 1u;
    return odd << (64 - width);
}

struct Pair {
    Extended a;
    Extended b;
    const char* kind;
};

// y near a quarter, a half or a whole ulp of x, so that x + y lands on or
// beside a tie, borrows from x's binade or carries out of the significand.
Pair tieSum(OperandSource& source) {
    const int exponent = source.oneIn(4) ? targetExponent(source) : source.between(-100, 100);
    const Extended a = makeFinite(source.coin(), exponent, source.significand());
    const int below = exponent - 64 - source.between(-1, 1);
    return {a, makeFinite(source.coin(), below, source.significand()), "sum near a tie"};
}

// Significands of m and n bits, m + n = 65 or 66: the product has one or two
// bits beyond the 64 kept, the lowest of them set: a tie or just off one.
Pair tieProduct(OperandSource& source) {
    const int widthA = source.between(1, 64);
    const int widthB = std::min(64, 65 + (source.coin() ? 1 : 0) - widthA);
    const int exponent = targetExponent(source);
    const int exponentA = source.between(-100, 100);
    return {makeFinite(source.coin(), exponentA, oddOfWidth(source, widthA)),
            makeFinite(source.coin(), exponent - exponentA, oddOfWidth(source, widthB)),
            "product near a tie"};
}

Pair cancellation(OperandSource& source, Op op) {
    const char* kind;
    Extended a = source.any(kind);
    if (isNaN(a) || isInf(a)) {
        a = makeFinite(source.coin(), source.between(-16400, 16383), source.significand());
    }
    const int multiple = source.between(-3, 3);
    Extended b = nudge(a, multiple, source.between(0, 8));
    if (op == Op::Add) {
        b = negate(b);
    }
    return {a, b, "near cancellation"};
}

// Operands whose exponents sum (or differ) to land near the range's ends.
Pair scaledPair(OperandSource& source, Op op) {
    constexpr int kLowest = kExtendedFormat.minExponent - 63;
    constexpr int kHighest = kExtendedFormat.maxExponent;
    const int exponent = targetExponent(source);
    // Keep b's exponent, exponent - a's (product) or a's - exponent
    // (quotient), inside the range too.
    const int low = std::max(kLowest, op == Op::Mul ? exponent - kHighest : exponent + kLowest);
    const int high = std::min(kHighest, op == Op::Mul ? exponent - kLowest : exponent + kHighest);
    const int exponentA = source.between(low, high);
    const int exponentB = op == Op::Mul ? exponent - exponentA : exponentA - exponent;
    return {makeFinite(source.coin(), exponentA, source.significand()),
            makeFinite(source.coin(), exponentB, source.significand()), "result near a range end"};
}

// Products and quotients within a few ulps of the smallest normal, where
// tininess before rounding and tininess after rounding part ways.
Pair nearSmallestNormal(OperandSource& source, Op op) {
    const int scale = source.between(-100, 100);
    const int edgeExponent = kExtendedFormat.minExponent + (op == Op::Mul ? -scale : scale);
    const Extended unit =
        nudge(makeFinite(source.coin(), scale, kIntegerBit), source.between(-8, 8));
    const Extended edge =
        nudge(makeFinite(source.coin(), edgeExponent, kIntegerBit), source.between(-8, 8));
    if (op == Op::Mul && source.coin()) {
        return {unit, edge, "result near the smallest normal"};
    }
    return {edge, unit, "result near the smallest normal"};
}

// a = b * c rounded, so that a / b lies within an ulp or two of c.
Pair nearExactQuotient(OperandSource& source) {
    const Extended b = makeFinite(source.coin(), source.between(-60, 60), source.significand());
    const char* kind;
    Extended c = source.any(kind);
    if (isNaN(c) || isInf(c) || isZero(c)) {
        c = makeFinite(source.coin(), source.between(-16000, 16000), source.significand());
    }
    volatile long double product = toHost(b) * toHost(c);
    return {fromHost(product), b, "near-exact quotient"};
}

Pair nanPair(OperandSource& source) {
    Extended a = source.coin() ? source.quietNaN() : source.signalingNaN();
    Extended b = source.coin() ? source.quietNaN() : source.signalingNaN();
    if (source.coin()) {
        b.sig64 = (a.sig64 & ~kQuietBit) | (b.sig64 & kQuietBit); // same payload
    }
    if (source.oneIn(3)) {
        b = source.special();
    }
    return source.coin() ? Pair{a, b, "two NaNs or specials"} : Pair{b, a, "two NaNs or specials"};
}

Pair binaryOperands(OperandSource& source, Op op) {
    switch (source.between(0, 9)) {
    case 0:
    case 1:
    case 2: {
        const char* kindA;
        const char* kindB;
        const Extended a = source.any(kindA);
        const Extended b = source.any(kindB);
        return {a, b, kindA == kindB ? kindA : "mixed kinds"};
    }
    case 3:
    case 4: {
        if (op == Op::Mul || op == Op::Div) {
            return scaledPair(source, op);
        }
        // Exponents a few bits apart, where alignment and sticky bits matter.
        const char* kind;
        Extended a = source.any(kind);
        if (isNaN(a) || isInf(a) || isZero(a)) {
            a = makeFinite(source.coin(), source.between(-16390, 16383), source.significand());
        }
        const int exponentB = exponentOf(a) + source.between(-70, 70);
        return {a, makeFinite(source.coin(), exponentB, source.significand()), "close exponents"};
    }
    case 5:
    case 6:
        if (op == Op::Mul) {
            return tieProduct(source);
        }
        if (op == Op::Div) {
            return nearExactQuotient(source);
        }
        return tieSum(source);
    case 7:
        if (op == Op::Add || op == Op::Sub) {
            return cancellation(source, op);
        }
        return nearSmallestNormal(source, op);
    case 8: {
        const char* kind;
        const Extended a = source.any(kind);
        return {a, source.special(), "finite and special"};
    }
    default:
        return nanPair(source);
    }
}

Single anySingle(OperandSource& source, const char*& kind) {
    const std::uint32_t sign = source.coin() ? 0x80000000u : 0u;
    const auto low = static_cast<std::uint32_t>(source.bits());
    switch (source.between(0, 7)) {
    case 0:
    case 1:
        kind = "random bits";
        return {low};
    case 2:
        kind = "subnormal";
        return {sign | (low & 0x007FFFFFu) >> source.between(0, 22)};
    case 3:
        kind = "quiet NaN";
        return {sign | 0x7FC00000u | (low & 0x003FFFFFu) >> source.between(0, 22)};
    case 4:
        kind = "signalling NaN";
        return {sign | 0x7F800000u | (((low & 0x003FFFFFu) >> source.between(0, 22)) | 1u)};
    case 5:
        kind = "zero or infinity";
        return {sign | (source.coin() ? 0x7F800000u : 0u)};
    case 6:
        kind = "near the range ends";
        return {sign |
                static_cast<std::uint32_t>(source.coin() ? 0x7F7FFFFF - source.between(0, 8)
                                                         : 0x00800000 + source.between(-8, 8))};
    default:
        kind = "ordinary";
        return {sign | static_cast<std::uint32_t>(source.between(0x3000, 0x4FFF)) << 16 |
                (low & 0xFFFFu)};
    }
}

std::uint64_t anyDouble(OperandSource& source, const char*& kind) {
    const std::uint64_t sign = source.coin() ? 0x8000000000000000u : 0u;
    const std::uint64_t low = source.bits();
    switch (source.between(0, 7)) {
    case 0:
    case 1:
        kind = "random bits";
        return low;
    case 2:
        kind = "subnormal";
        return sign | (low & 0x000FFFFFFFFFFFFFu) >> source.between(0, 51);
    case 3:
        kind = "quiet NaN";
        return sign | 0x7FF8000000000000u | (low & 0x0007FFFFFFFFFFFFu) >> source.between(0, 51);
    case 4:
        kind = "signalling NaN";
        return sign | 0x7FF0000000000000u |
               (((low & 0x0007FFFFFFFFFFFFu) >> source.between(0, 51)) | 1u);
    case 5:
        kind = "zero or infinity";
        return sign | (source.coin() ? 0x7FF0000000000000u : 0u);
    case 6:
        kind = "near the range ends";
        return sign | (source.coin() ? 0x7FEFFFFFFFFFFFFFu - source.bits() % 8
                                     : 0x0010000000000000u + source.bits() % 16 - 8);
    default:
        kind = "ordinary";
        return sign | static_cast<std::uint64_t>(source.between(0x3000, 0x4FFF)) << 48 |
               (low & 0xFFFFFFFFFFFFu);
    }
}

// ---------------------------------------------------------------------------
// Keeping score

class Tally {
public:
    explicit Tally(std::string operation) : m_operation(std::move(operation)) {}

    void count(std::string_view kind) {
        ++m_checked;
        ++m_checkedByKind[kind];
    }

    template <typename Describe> void mismatch(std::string_view kind, Describe describe) {
        ++m_mismatches;
        ++m_mismatchesByKind[kind];
        if (m_examples.size() < 8) {
            std::ostringstream text;
            text << "  [" << kind << "] ";
            describe(text);
            m_examples.push_back(text.str());
        }
    }

    // Which flags or bits differ, so a systematic disagreement shows its shape.
    template <typename Value, typename DescribeOperands>
    void compare(std::string_view kind, const Outcome<Value>& ours, const Outcome<Value>& host,
                 DescribeOperands operands) {
        count(kind);
        if (ours == host) {
            return;
        }
        if (!(ours.value == host.value)) {
            ++m_byDifference["result bits"];
        }
        const std::uint8_t differing = static_cast<std::uint8_t>(ours.flags ^ host.flags);
        if (differing != 0) {
            ++m_byDifference["flags " + flagLetters(differing)];
        }
        mismatch(kind, [&](std::ostream& out) {
            out << operands() << ": ours " << ::testing::PrintToString(ours) << ", host "
                << ::testing::PrintToString(host);
        });
    }

    long checked() const { return m_checked; }
    long mismatches() const { return m_mismatches; }

    std::string report() const {
        std::ostringstream text;
        text << m_operation << ": " << m_checked << " cases checked, " << m_mismatches
             << " mismatches\n";
        for (const auto& [difference, n] : m_byDifference) {
            text << "  differing " << difference << ": " << n << "\n";
        }
        for (const auto& [kind, n] : m_mismatchesByKind) {
            text << "  kind \"" << kind << "\": " << n << " of " << m_checkedByKind.at(kind)
                 << "\n";
        }
        for (const std::string& example : m_examples) {
            text << example << "\n";
        }
        return text.str();
    }

private:
    std::string m_operation;
    long m_checked = 0;
    long m_mismatches = 0;
    std::map<std::string_view, long> m_checkedByKind;
    std::map<std::string_view, long> m_mismatchesByKind;
    std::map<std::string, long> m_byDifference;
    std::vector<std::string> m_examples;
};

// ---------------------------------------------------------------------------
// One check per operation

using CheckOne = void (*)(OperandSource&, Tally&);

template <Op op> void checkBinary(OperandSource& source, Tally& tally) {
    static constexpr const char* kSymbols[] = {" + ", " - ", " * ", " / "};
    const Pair pair = binaryOperands(source, op);
    FpFlags flags;
    Extended ours;
    switch (op) {
    case Op::Add:
        ours = add(pair.a, pair.b, flags);
        break;
    case Op::Sub:
        ours = sub(pair.a, pair.b, flags);
        break;
    case Op::Mul:
        ours = mul(pair.a, pair.b, flags);
        break;
    case Op::Div:
        ours = div(pair.a, pair.b, flags);
        break;
    }
    tally.compare(
        pair.kind, ExtendedOutcome{ours, flags.raised}, hostBinary(op, pair.a, pair.b),
        [&] { return hexText(pair.a) + kSymbols[static_cast<int>(op)] + hexText(pair.b); });
}

void checkFromSingle(OperandSource& source, Tally& tally) {
    const char* kind;
    const Single x = anySingle(source, kind);
    FpFlags flags;
    const Extended ours = extendedFromSingle(x, flags);
    tally.compare(kind, ExtendedOutcome{ours, flags.raised}, hostFromSingle(x),
                  [&] { return hexText(x); });
}

void checkFromDouble(OperandSource& source, Tally& tally) {
    const char* kind;
    const std::uint64_t x = anyDouble(source, kind);
    FpFlags flags;
    const Extended ours = extendedFromDouble(x, flags);
    tally.compare(kind, ExtendedOutcome{ours, flags.raised}, hostFromDouble(x),
                  [&] { return hexText64(x); });
}

Extended narrowingOperand(OperandSource& source, const Format& format, const char*& kind) {
    switch (source.between(0, 3)) {
    case 0:
        kind = "tie of the target";
        return source.tieFor(format);
    case 1: {
        kind = "target subnormal or overflow range";
        const int exponent =
            source.coin()
                ? source.between(format.minExponent - format.precision - 2, format.minExponent + 1)
                : source.between(format.maxExponent - 1, format.maxExponent + 1);
        return makeFinite(source.coin(), exponent, source.significand());
    }
    default:
        return source.any(kind);
    }
}

void checkToSingle(OperandSource& source, Tally& tally) {
    const char* kind;
    const Extended x = narrowingOperand(source, kSingleFormat, kind);
    FpFlags flags;
    const Single ours = extendedToSingle(x, flags);
    tally.compare(kind, SingleOutcome{ours, flags.raised}, hostToSingle(x),
                  [&] { return hexText(x); });
}

void checkToDouble(OperandSource& source, Tally& tally) {
    const char* kind;
    const Extended x = narrowingOperand(source, kDoubleFormat, kind);
    FpFlags flags;
    const std::uint64_t ours = extendedToDouble(x, flags);
    tally.compare(kind, DoubleOutcome{{ours}, flags.raised}, hostToDouble(x),
                  [&] { return hexText(x); });
}

void checkRoundToIntegral(OperandSource& source, Tally& tally) {
    const char* kind;
    Extended x;
    switch (source.between(0, 3)) {
    case 0: {
        kind = "half-way between integers";
        const int exponent = source.between(-1, 62);
        x = source.tie(source.coin(), exponent, exponent + 1);
        break;
    }
    case 1:
        kind = "below 2^64";
        x = makeFinite(source.coin(), source.between(-3, 66), source.significand());
        break;
    default:
        x = source.any(kind);
        break;
    }
    FpFlags flags;
    const Extended ours = roundToIntegral(x, flags);
    const ExtendedOutcome host = hostRoundToIntegral(x);
    const Extended nearby = hostNearbyInt(x);
    if (!(nearby == host.value)) {
        tally.mismatch("oracle disagreement", [&](std::ostream& out) {
            out << hexText(x) << ": FRNDINT " << hexText(host.value) << ", nearbyintl "
                << hexText(nearby);
        });
    }
    tally.compare(kind, ExtendedOutcome{ours, flags.raised}, host, [&] { return hexText(x); });
}

Single squareRootOperand(OperandSource& source, const char*& kind) {
    switch (source.between(0, 4)) {
    case 0: {
        // k^2 scaled by an even power of two: an exact root.
        kind = "perfect square";
        const auto root = static_cast<float>(source.between(1, 4095));
        const float square = std::ldexp(root * root, 2 * source.between(-80, 50));
        return {std::bit_cast<std::uint32_t>(square)};
    }
    case 1: {
        // The square of a 25-bit number ending in one, stored: the root lies
        // just off half-way between two singles.
        kind = "root near a tie";
        const double root = static_cast<double>((source.bits() & 0xFFFFFFu) | 0x1000001u);
        const auto square =
            static_cast<float>(std::ldexp(root * root, 2 * source.between(-110, 10)));
        return {std::bit_cast<std::uint32_t>(square)};
    }
    default:
        return anySingle(source, kind);
    }
}

// Only the value and the domain error are this routine's contract; its NaN
// need only be quiet, since pow's NaN payload is not ours to copy.
void checkSquareRoot(OperandSource& source, Tally& tally) {
    const char* kind;
    const Single x = squareRootOperand(source, kind);
    FpFlags flags;
    const Single ours = squareRoot(x, flags);
    const bool domainError = flags.has(kFlagInvalid);
    const bool negative = (x.bits & 0x80000000u) != 0 && !isNaN(x) && (x.bits & 0x7FFFFFFFu) != 0;
    Single host = hostSquareRoot(x);
    if (x.bits == 0x80000000u) {
        host = {0}; // pow(-0, 0.5) is +0, where sqrt(-0) would be -0
    }
    tally.count(kind);
    const bool sameValue =
        isNaN(host) ? isNaN(ours) && (ours.bits & 0x00400000u) != 0 : ours == host;
    if (!sameValue || domainError != negative) {
        tally.mismatch(kind, [&](std::ostream& out) {
            out << hexText(x) << ": ours " << hexText(ours) << (domainError ? " domain" : "")
                << ", host " << hexText(host) << (negative ? " domain" : "");
        });
    }
}

void checkCompare(OperandSource& source, Tally& tally) {
    const char* kind;
    const Extended a = source.any(kind);
    Extended b;
    switch (source.between(0, 3)) {
    case 0:
        b = source.any(kind);
        break;
    case 1:
        kind = "same magnitude";
        b = source.coin() ? a : negate(a);
        break;
    default:
        kind = "neighbours";
        b = isNaN(a) || isInf(a) ? a : nudge(a, source.between(-2, 2));
        if (source.coin()) {
            b = negate(b);
        }
        break;
    }
    const Ordering ordering = compare(a, b);
    const bool ordered = ordering != Ordering::unordered;
    const int ours = ordering == Ordering::less ? -1 : (ordering == Ordering::greater ? 1 : 0);
    const long double x = toHost(a);
    const long double y = toHost(b);
    const bool hostOrdered = !std::isunordered(x, y);
    const int host = x < y ? -1 : (x > y ? 1 : 0);
    tally.count(kind);
    if (ordered != hostOrdered || (hostOrdered && ours != host)) {
        tally.mismatch(kind, [&](std::ostream& out) {
            out << hexText(a) << " vs " << hexText(b) << ": ours " << ours
                << (ordered ? "" : " unordered") << ", host " << host
                << (hostOrdered ? "" : " unordered");
        });
    }
}

void checkUint64(OperandSource& source, Tally& tally) {
    const std::uint64_t value = source.bits() >> source.between(0, 63);
    const Extended host = fromHost(static_cast<long double>(value));
    const Extended ours = extendedFromUint64(value);
    const std::uint64_t back = integralToUint64(host);
    tally.count("integer");
    if (!(ours == host) || back != value) {
        tally.mismatch("integer", [&](std::ostream& out) {
            out << hexText64(value) << ": ours " << hexText(ours) << " back " << hexText64(back)
                << ", host " << hexText(host);
        });
    }
}

struct Operation {
    const char* name;
    CheckOne check;
    std::uint64_t seed;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

const Operation kOperations[] = {
    {"add", checkBinary<Op::Add>, 0x61646400},
    {"sub", checkBinary<Op::Sub>, 0x73756200},
    {"mul", checkBinary<Op::Mul>, 0x6D756C00},
    {"div", checkBinary<Op::Div>, 0x64697600},
    {"extendedFromSingle", checkFromSingle, 0x66723332},
    {"extendedFromDouble", checkFromDouble, 0x66723634},
    {"extendedToSingle", checkToSingle, 0x746F3332},
    {"extendedToDouble", checkToDouble, 0x746F3634},
    {"roundToIntegral", checkRoundToIntegral, 0x726E6400},
    {"squareRoot", checkSquareRoot, 0x73717274},
    {"compare", checkCompare, 0x636D7000},
    {"uint64", checkUint64, 0x75363400},
};

class DifferentialTest : public ::testing::TestWithParam<Operation> {};

TEST_P(DifferentialTest, MatchesHostX87) {
    const Operation& operation = GetParam();
    const X87Setup setup;
    OperandSource source(operation.seed);
    Tally tally(operation.name);
    const long cases = casesPerOperation();
    for (long i = 0; i < cases; ++i) {
        operation.check(source, tally);
    }
    RecordProperty("cases_checked", std::to_string(tally.checked()));
    RecordProperty("mismatches", std::to_string(tally.mismatches()));
    std::cout << "[ differential ] " << operation.name << ": " << tally.checked()
              << " cases checked, " << tally.mismatches() << " mismatches\n";
    EXPECT_EQ(0, tally.mismatches()) << tally.report();
}

std::string operationName(const ::testing::TestParamInfo<Operation>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Extended, DifferentialTest, ::testing::ValuesIn(kOperations),
                         operationName);

} // namespace
} // namespace airintake

#else // not an x87 host

TEST(ExtendedDifferential, MatchesHostX87) {
    GTEST_SKIP() << "the host long double is not the x87 80-bit format (LDBL_MANT_DIG is "
                 << LDBL_MANT_DIG << "), so there is no hardware oracle here";
}

#endif
