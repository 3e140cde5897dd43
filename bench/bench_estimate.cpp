/*
 * Times whole estimates, from two texts to the finished result, with the exact engine and with the
 * host-float baseline, on one fixed input and on a cycle of typical rows. Each engine benchmark
 * has a twin whose name adds "Naive"; the ratio report pairs them by that suffix, so renaming only
 * one drops the pair from it.
 */
#include "bench/naive_baseline.h"
#include "bench/typical_inputs.h"
#include "estimate/air_intake.h"

#include <benchmark/benchmark.h>

namespace airintake::bench {
namespace {

void BM_EstimateDefault(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(EstimateAirIntake("100", "70", '.'));
    }
}
BENCHMARK(BM_EstimateDefault);

void BM_EstimateDefaultNaive(benchmark::State& state) {
    // Built before the loop, because naiveEstimate takes std::string references and literals in
    // the call would add string construction to the timed work.
    const std::string speed = "100";
    const std::string power = "70";
    for (auto _ : state) {
        benchmark::DoNotOptimize(naiveEstimate(speed, power));
    }
}
BENCHMARK(BM_EstimateDefaultNaive);

void BM_EstimateMixed(benchmark::State& state) {
    RowCycle rows(kTypicalInputs);
    for (auto _ : state) {
        const SpeedAndPower& row = rows.next();
        benchmark::DoNotOptimize(EstimateAirIntake(row.speed, row.power, '.'));
    }
}
BENCHMARK(BM_EstimateMixed);

void BM_EstimateMixedNaive(benchmark::State& state) {
    RowCycle rows(kTypicalInputs);
    for (auto _ : state) {
        const SpeedAndPower& row = rows.next();
        benchmark::DoNotOptimize(naiveEstimate(row.speed, row.power));
    }
}
BENCHMARK(BM_EstimateMixedNaive);

} // namespace
} // namespace airintake::bench
