#include "estimate/square_root.h"

#include "estimate/rounding.h"

namespace airintake {

namespace {

using detail::kSingleFormat;

constexpr std::uint32_t kSingleSignBit = 0x80000000u;
constexpr std::uint32_t kSingleFractionMask = (1u << kSingleFormat.fracBits) - 1;
constexpr std::uint32_t kSingleHiddenBit = 1u << kSingleFormat.fracBits;
constexpr std::uint32_t kSingleQuietBit = 1u << (kSingleFormat.fracBits - 1);
constexpr std::uint32_t kSingleInfinity = static_cast<std::uint32_t>(kSingleFormat.expMax)
                                          << kSingleFormat.fracBits;
// The x87 "real indefinite" in single precision: what the power routine gives.
constexpr std::uint32_t kSingleDefaultNaN = kSingleSignBit | kSingleInfinity | kSingleQuietBit;

// The root is worked out on a significand n in [2^48, 2^50), so that
// floor(sqrt(n)) lies in [2^24, 2^25): the 24 bits a single keeps and one more
// to round on; whether n is a perfect square stands for everything below.
constexpr int kRootBits = 25;
constexpr int kRadicandTopBit = 2 * kRootBits - 1;

// A line above the root over half the radicand's range: for n = m 2^48,
// the tangent to 2^24 sqrt(m) at m = c, where c is sqrt(2) for the lower
// half and 2 sqrt(2) for the upper, taken as atZero + n * slope / 2^kSlopeShift
// with both constants rounded up.
struct Tangent {
    std::uint64_t atZero; // 2^23 sqrt(c)
    std::uint64_t slope;  // 2^(kSlopeShift - 25) / sqrt(c)
};
constexpr int kSlopeShift = 39;
constexpr Tangent kTangents[2] = {{9975793, 13778}, {14107901, 9742}};

// floor(sqrt(n)) for n in [2^48, 2^50), by Heron's method: x -> (x + n/x) / 2
// from a start above the root never falls below floor(sqrt(n)), and each
// step squares the relative error (over 2). The start is a tangent to the
// root, one for each half of the range: above the root everywhere, as the
// root is concave, and at most 1.6 % off, so two steps bring it within 1e-8,
// that is to floor(sqrt(n)) or one above it.
std::uint64_t integerSquareRoot(std::uint64_t n) {
    constexpr int kSteps = 2;
    const Tangent& tangent = kTangents[n >> kRadicandTopBit];
    std::uint64_t root = tangent.atZero + ((n * tangent.slope) >> kSlopeShift) + 1;
    for (int step = 0; step < kSteps; ++step) {
        root = (root + n / root) / 2;
    }
    return root * root > n ? root - 1 : root;
}

} // namespace

Single squareRoot(Single x, FpFlags& flags) {
    if (isNaN(x)) {
        return {x.bits | kSingleQuietBit};
    }
    if ((x.bits & ~kSingleSignBit) == 0) {
        // The power routine gives +0 for either zero.
        return {0};
    }
    if ((x.bits & kSingleSignBit) != 0) {
        flags.raise(kFlagInvalid);
        return {kSingleDefaultNaN};
    }
    if (isInf(x)) {
        return x;
    }
    // value = significand * 2^exponent with an integer significand.
    const auto biasedExp = static_cast<std::int32_t>(x.bits >> kSingleFormat.fracBits);
    std::uint64_t significand = x.bits & kSingleFractionMask;
    std::int32_t exponent = 1 - kSingleFormat.bias - kSingleFormat.fracBits;
    if (biasedExp != 0) {
        significand |= kSingleHiddenBit;
        exponent = biasedExp - kSingleFormat.bias - kSingleFormat.fracBits;
    }
    const int toTop = wide::countLeadingZeros64(significand) - (63 - kRadicandTopBit);
    significand <<= toTop;
    exponent -= toTop;
    if ((exponent & 1) != 0) {
        // Only zeros leave at the bottom: a single has 24 significant bits.
        significand >>= 1;
        ++exponent;
    }
    const std::uint64_t root = integerSquareRoot(significand);
    const bool exact = root * root == significand;
    const int shift = wide::countLeadingZeros64(root);
    const std::int32_t rootExp = exponent / 2 + 63 - shift + kSingleFormat.bias;
    FpFlags quiet; // a root is never tiny nor too large, and inexact is quiet
    return {static_cast<std::uint32_t>(
        detail::roundPackBinary<kSingleFormat>(false, rootExp, root << shift, !exact, quiet))};
}

} // namespace airintake
