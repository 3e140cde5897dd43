// Every one of the 2^32 single-precision values, written with both masks and
// both separators, must come out the same whether its digits come from the
// exact integer path or from the general scaling. Slow (ctest -L slow): the
// work is split over the machine's cores.

#include "estimate/decimal_digits.h"
#include "estimate/format_figure.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace airintake {
namespace {

constexpr FigureMask kMasks[] = {parseMask("   0.00"), parseMask(" 0.00")};
constexpr char kSeparators[] = {'.', ','};

struct Sweep {
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex firstMutex;
    std::string first; // the first mismatch found, for the report
};

// The texts of one single with both paths; false and a note at the first difference.
bool sameTexts(std::uint32_t bits, std::string& note) {
    FpFlags flags;
    const Extended x = extendedFromSingle(Single{bits}, flags);
    if (isNaN(x) || isInf(x) || isZero(x)) {
        return true; // no digits to compute
    }
    const Extended magnitude{false, x.biasedExp, x.sig64};
    const std::optional<detail::DecimalDigits> exact = detail::digitsByExactScaling(magnitude);
    if (!exact) {
        return true; // FormatFloat takes the general scaling itself
    }
    const detail::DecimalDigits general = detail::digitsByGeneralScaling(magnitude);
    for (const FigureMask& mask : kMasks) {
        for (const char separator : kSeparators) {
            char ours[64];
            char reference[64];
            const char* oursEnd = writeFigure(ours, mask, x, separator);
            const char* referenceEnd =
                detail::writeDigits(reference, mask, general, x.signBit, separator);
            const std::string_view a(ours, static_cast<std::size_t>(oursEnd - ours));
            const std::string_view b(reference, static_cast<std::size_t>(referenceEnd - reference));
            if (a != b) {
                note = hexText(Single{bits}) + ": exact path '" + std::string(a) +
                       "', general scaling '" + std::string(b) + "'";
                return false;
            }
        }
    }
    return true;
}

void sweepRange(std::uint64_t begin, std::uint64_t end, Sweep& sweep) {
    for (std::uint64_t bits = begin; bits < end; ++bits) {
        std::string note;
        if (!sameTexts(static_cast<std::uint32_t>(bits), note)) {
            if (sweep.mismatches++ == 0) {
                const std::lock_guard<std::mutex> lock(sweep.firstMutex);
                sweep.first = note;
            }
        }
    }
}

TEST(EverySingle, ExactPathWritesTheSameTextsAsTheGeneralScaling) {
    constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Small slices handed out in turn, so that every core stays busy to the end.
    constexpr std::uint64_t kSlice = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0};
    Sweep sweep;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::uint64_t begin = next.fetch_add(kSlice); begin < kAll;
                 begin = next.fetch_add(kSlice)) {
                sweepRange(begin, begin + kSlice, sweep);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(sweep.mismatches.load(), 0u) << "first: " << sweep.first;
}

} // namespace
} // namespace airintake
