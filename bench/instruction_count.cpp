#include "bench/instruction_count.h"

#include "bench/naive_baseline.h"
#include "estimate/air_intake.h"

#include <benchmark/benchmark.h>

#include <string>

namespace airintake::bench {

// Not inlined, so that callgrind can count between its entry and exit.
[[gnu::noinline]] void engineDefaultCalls(int calls) {
    for (int call = 0; call < calls; ++call) {
        benchmark::DoNotOptimize(EstimateAirIntake("100", "70", '.'));
    }
}

[[gnu::noinline]] void naiveDefaultCalls(int calls) {
    const std::string speed = "100";
    const std::string power = "70";
    for (int call = 0; call < calls; ++call) {
        benchmark::DoNotOptimize(naiveEstimate(speed, power));
    }
}

} // namespace airintake::bench
