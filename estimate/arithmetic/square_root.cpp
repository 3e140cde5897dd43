#include "estimate/arithmetic/square_root.h"

#include "estimate/arithmetic/narrowing.h"
#include "estimate/arithmetic/wide_int.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace airintake {

namespace {

// The x87 "real indefinite" in single precision: what the power routine gives.
constexpr Single kSingleDefaultNaN =
    singleFromBits(kSingleFormat.signBit() | kSingleFormat.infinity() | kSingleFormat.quietBit());

// The root is worked out on a significand n in [2^48, 2^50), so that
// floor(sqrt(n)) lies in [2^24, 2^25): the 24 bits a single keeps and one more
// to round on; whether n is a perfect square stands for everything below.
constexpr int kRootBits = 25;
constexpr int kRadicandTopBit = 2 * kRootBits - 1;

// floor(sqrt(n)) bit by bit: only for the constants below, worked out
// when the program is compiled.
constexpr std::uint64_t floorSquareRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// The radicand's range cut into 48 stretches of 2^44, each with the tangent
// to the root at its middle c, written from the stretch's start n0 as
// atStart + (n - n0) * slope / 2^kSlopeShift. Worked from s = floor(64 sqrt(c)):
// the tangent at n0 is sqrt(c) - 2^42 / sqrt(c), at most
// ((s + 1)^2 - 2^54) / (64 (s + 1)), and its slope 1 / (2 sqrt(c)) is at
// most 2^(50 - kSlopeShift) / s; both are rounded up, so the line stays above
// the tangent, and the tangent above the root, which is concave.
struct Tangent {
    std::uint64_t atStart;
    std::uint64_t slope;
};
constexpr int kStretchBits = kRadicandTopBit - 5;
constexpr std::uint64_t kFirstStretch = std::uint64_t{1} << (kRadicandTopBit - 1 - kStretchBits);
constexpr int kSlopeShift = 45;

constexpr std::array<Tangent, 48> kTangents = [] {
    std::array<Tangent, 48> tangents{};
    for (std::size_t i = 0; i < tangents.size(); ++i) {
        const std::uint64_t middle =
            ((kFirstStretch + i) << kStretchBits) + (std::uint64_t{1} << (kStretchBits - 1));
        const std::uint64_t s = floorSquareRoot(middle << 12);
        const std::uint64_t above = (s + 1) * (s + 1) - (std::uint64_t{1} << 54);
        const std::uint64_t denominator = 64 * (s + 1);
        tangents[i] = {(above + denominator - 1) / denominator,
                       ((std::uint64_t{1} << 50) + s - 1) / s};
    }
    return tangents;
}();

// floor(sqrt(n)) for n in [2^48, 2^50), by Heron's method: x -> (x + n/x) / 2
// from a start above the root never falls below floor(sqrt(n)), and a step
// leaves a relative error of at most e^2 / 2 from e. The start is the
// tangent over n's stretch plus one for the shift's rounding: above the root,
// and at most 1.3e-4 off it (a stretch is at most 1/16 of its middle, and a
// tangent there errs by at most (1/16)^2 / 32), so one step brings it within
// 1e-8, that is to floor(sqrt(n)) or one above it.
std::uint64_t integerSquareRoot(std::uint64_t n) {
    const std::uint64_t stretch = n >> kStretchBits;
    const Tangent& tangent = kTangents[static_cast<std::size_t>(stretch - kFirstStretch)];
    const std::uint64_t fromStart = n - (stretch << kStretchBits);
    std::uint64_t root = tangent.atStart + ((fromStart * tangent.slope) >> kSlopeShift) + 1;
    root = (root + n / root) / 2;
    return root * root > n ? root - 1 : root;
}

} // namespace

Single squareRoot(Single x, FpFlags& flags) {
    if (isNaN(x)) {
        return singleFromBits(x.bits | kSingleFormat.quietBit());
    }
    if ((x.bits & ~kSingleFormat.signBit()) == 0) {
        // The power routine gives +0 for either zero.
        return {0};
    }
    if ((x.bits & kSingleFormat.signBit()) != 0) {
        flags.raise(kFlagInvalid);
        return kSingleDefaultNaN;
    }
    if (isInf(x)) {
        return x;
    }
    // value = significand * 2^exponent with an integer significand.
    const auto biasedExp = static_cast<std::int32_t>(x.bits >> kSingleFormat.fracBits);
    std::uint64_t significand = x.bits & kSingleFormat.fractionMask();
    std::int32_t exponent = 1 - kSingleFormat.bias - kSingleFormat.fracBits;
    if (biasedExp != 0) {
        significand |= kSingleFormat.hiddenBit();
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
    return singleFromBits(
        detail::roundPackBinary<kSingleFormat>(false, rootExp, root << shift, !exact, quiet));
}

} // namespace airintake
