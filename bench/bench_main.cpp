// Runs the benchmarks and then prints, for every engine benchmark that has a
// naive twin (the same name ending in "Naive"), the ratio of their CPU times:
// below 1 means the exact engine is faster than the host-float baseline.
#include "bench/instruction_count.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kNaiveSuffix = "Naive";

// Whether a run ended without a time. Google Benchmark 1.8 put Run::skipped,
// which also covers a benchmark that skipped itself, in place of
// Run::error_occurred (Debian 12 has 1.7, Debian 13 1.9); a template, so
// that only the branch for the installed version is compiled.
template <typename BenchmarkRun> bool endedWithoutATime(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain columns: the output usually ends up in a log, where colour codes are noise.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            remember(run);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nengine / naive baseline (CPU time per call):\n");
        for (const auto& [name, naiveTime] : m_nanoseconds) {
            if (!name.ends_with(kNaiveSuffix)) {
                continue;
            }
            const std::string engineName = name.substr(0, name.size() - kNaiveSuffix.size());
            const auto engine = m_nanoseconds.find(engineName);
            if (engine == m_nanoseconds.end() || naiveTime <= 0) {
                continue;
            }
            std::printf("  %-24s %10.1f ns  naive %10.1f ns  ratio %.3f\n", engineName.c_str(),
                        engine->second, naiveTime, engine->second / naiveTime);
        }
    }

private:
    // With repetitions the median stands for the benchmark; without, its one run.
    void remember(const Run& run) {
        if (endedWithoutATime(run)) {
            return;
        }
        const std::string& name = run.run_name.function_name;
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !isMedian) {
            return;
        }
        if (isMedian || m_fromMedian.count(name) == 0) {
            m_nanoseconds[name] = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
        }
        if (isMedian) {
            m_fromMedian[name] = true;
        }
    }

    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1.0;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1.0;
    }

    std::map<std::string, double> m_nanoseconds;
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int main(int argc, char** argv) {
    // "--calls-for-callgrind=N": no benchmarks, only N default estimates from
    // the engine and N from the naive baseline, for bench/count_instructions.sh.
    constexpr std::string_view kCallsFlag = "--calls-for-callgrind=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kCallsFlag)) {
        const int calls = std::atoi(argv[1] + kCallsFlag.size());
        airintake::bench::engineDefaultCalls(calls);
        airintake::bench::naiveDefaultCalls(calls);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
