#pragma once

// Runs a check on every 32-bit pattern from 0 to `end`, spread over the
// machine's cores, for the exhaustive tests (label slow).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace airintake {

struct SweepResult {
    std::uint64_t mismatches = 0;
    std::string first; // the note of one mismatch, for the report
};

// `check(bits, note)` returns false and fills `note` for a mismatch.
template <typename Check> SweepResult sweepSingles(std::uint64_t end, const Check& check) {
    // Small slices handed out in turn, so that every core stays busy to the end.
    constexpr std::uint64_t kSlice = std::uint64_t{1} << 20;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex firstMutex;
    SweepResult result;
    const auto work = [&] {
        for (std::uint64_t begin = next.fetch_add(kSlice); begin < end;
             begin = next.fetch_add(kSlice)) {
            for (std::uint64_t bits = begin; bits < std::min(begin + kSlice, end); ++bits) {
                std::string note;
                if (!check(static_cast<std::uint32_t>(bits), note) && mismatches++ == 0) {
                    const std::lock_guard<std::mutex> lock(firstMutex);
                    result.first = note;
                }
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    result.mismatches = mismatches.load();
    return result;
}

} // namespace airintake
