/*
 * Narrows to single through the shared template, and shifts significands too small for a normal
 * result down to the subnormal position.
 */
#include "estimate/arithmetic/narrowing.h"

namespace airintake {

Single extendedToSingle(const Extended& x, FpFlags& flags) {
    return singleFromBits(detail::narrowToBinary<kSingleFormat>(x, flags));
}

namespace detail {

Denormalised denormaliseBinary(std::int32_t biasedExp, int keptBits, std::uint64_t sig64,
                               bool sticky) {
    const int dropBits = 64 - keptBits;
    const std::uint64_t keptAllOnes = ~std::uint64_t{0} >> dropBits;
    const std::uint64_t roundBits =
        (sig64 & ((std::uint64_t{1} << dropBits) - 1)) | (sticky ? 1u : 0u);
    // Judged on the unshifted significand, because the shift below leaves fewer kept bits.
    const bool tiny = tinyAfterRounding(biasedExp, (sig64 >> dropBits) == keptAllOnes, roundBits,
                                        std::uint64_t{1} << (dropBits - 1));
    const auto count = static_cast<std::uint32_t>(1 - biasedExp);
    // Shifting a 64-bit value by 64 or more is undefined, so here the whole significand goes into
    // sticky.
    if (count >= 64) {
        return {0, sticky || sig64 != 0, tiny};
    }
    return {sig64 >> count, sticky || (sig64 << (64 - count)) != 0, tiny};
}

} // namespace detail

} // namespace airintake
