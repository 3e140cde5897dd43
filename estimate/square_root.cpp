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

// floor(sqrt(n)) by the digit-by-digit method, with `exact` telling whether
// the remainder is zero.
std::uint64_t integerSquareRoot(std::uint64_t n, bool& exact) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    exact = n == 0;
    return root;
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
    if ((exponent & 1) != 0) {
        significand <<= 1;
        --exponent;
    }
    // Widen so the root has well over the 24 bits a single needs; the
    // remainder then decides ties, which a square root never meets exactly.
    const int widen = 2 * ((62 - (63 - wide::countLeadingZeros64(significand))) / 2);
    significand <<= widen;
    exponent -= widen;
    bool exact = false;
    const std::uint64_t root = integerSquareRoot(significand, exact);
    const int shift = wide::countLeadingZeros64(root);
    const std::int32_t rootExp = exponent / 2 + 63 - shift + kSingleFormat.bias;
    FpFlags quiet; // a root is never tiny nor too large, and inexact is quiet
    return {static_cast<std::uint32_t>(
        detail::roundPackBinary(false, rootExp, root << shift, !exact, kSingleFormat, quiet))};
}

} // namespace airintake
