#include "estimate/extended.h"
#include "estimate/rounding.h"

namespace airintake {

namespace {

constexpr std::uint32_t kSingleDefaultNaN = 0xFFC00000u;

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

Single squareRoot(Single x, bool& domainError) {
    domainError = false;
    const bool signBit = (x.bits >> 31) != 0;
    std::uint32_t fraction = x.bits & 0x007FFFFFu;
    auto biasedExp = static_cast<std::int32_t>((x.bits >> 23) & 0xFFu);
    if (isNaN(x)) {
        return {x.bits | 0x00400000u};
    }
    if ((x.bits & 0x7FFFFFFFu) == 0) {
        // The power routine gives +0 for either zero.
        return {0};
    }
    if (signBit) {
        domainError = true;
        return {kSingleDefaultNaN};
    }
    if (biasedExp == 0xFF) {
        return x;
    }
    // value = significand * 2^exponent with an integer significand.
    std::uint64_t significand = fraction;
    std::int32_t exponent = biasedExp - 127 - 23;
    if (biasedExp == 0) {
        exponent = 1 - 127 - 23;
    } else {
        significand |= 0x00800000u;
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
    const std::int32_t rootExp = exponent / 2 + 63 - shift + 127;
    FpFlags quiet;
    return {static_cast<std::uint32_t>(detail::roundPackBinary(
        false, rootExp, root << shift, !exact, detail::kSingleFormat, quiet))};
}

} // namespace airintake
