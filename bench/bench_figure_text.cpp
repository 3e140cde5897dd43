#include "bench/naive_baseline.h"
#include "bench/typical_inputs.h"
#include "estimate/arithmetic/narrowing.h"
#include "estimate/figure_text/read_figure.h"
#include "estimate/figure_text/write_figure_for_tests.h"
#include "exception/errors.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace airintake::bench {
namespace {

std::vector<std::string> typicalTexts() {
    std::vector<std::string> texts;
    for (const SpeedAndPower& row : kTypicalInputs) {
        texts.push_back(row.speed);
        texts.push_back(row.power);
    }
    return texts;
}

// Figures as the estimate formats them: typical readings stored in single
// precision, which gives "3.6" and "120.5" the binary tails that formatting
// has to round away.
struct FigureToFormat {
    Extended exact;
    long double host;
};

std::vector<FigureToFormat> typicalFigures() {
    std::vector<FigureToFormat> figures;
    for (const std::string& text : typicalTexts()) {
        FpFlags flags;
        const Single stored = extendedToSingle(StrToFloat(text, '.'), flags);
        figures.push_back(
            {extendedFromSingle(stored, flags), static_cast<long double>(std::stof(text))});
    }
    return figures;
}

void BM_StrToFloat(benchmark::State& state) {
    const std::vector<std::string> texts = typicalTexts();
    RowCycle rows(texts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrToFloat(rows.next(), '.'));
    }
}
BENCHMARK(BM_StrToFloat);

void BM_StrToFloatNaive(benchmark::State& state) {
    const std::vector<std::string> texts = typicalTexts();
    RowCycle rows(texts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(naiveReadFigure(rows.next()));
    }
}
BENCHMARK(BM_StrToFloatNaive);

// An absurd text: far more digits than any figure can hold. Reading it must
// stay about as cheap as scanning it.
void BM_StrToFloatTenMegabytesOfOnes(benchmark::State& state) {
    const std::string text(10'000'000, '1');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(StrToFloat(text, '.'));
        } catch (const EConvertError&) {
            // The expected outcome: the value overflows the extended range.
        }
    }
}
BENCHMARK(BM_StrToFloatTenMegabytesOfOnes)->Unit(benchmark::kMillisecond);

void BM_FormatFloat(benchmark::State& state) {
    const std::vector<FigureToFormat> figures = typicalFigures();
    RowCycle rows(figures);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat("   0.00", rows.next().exact, '.'));
    }
}
BENCHMARK(BM_FormatFloat);

void BM_FormatFloatNaive(benchmark::State& state) {
    const std::vector<FigureToFormat> figures = typicalFigures();
    RowCycle rows(figures);
    for (auto _ : state) {
        benchmark::DoNotOptimize(naiveFormatFigure("   ", rows.next().host));
    }
}
BENCHMARK(BM_FormatFloatNaive);

} // namespace
} // namespace airintake::bench
