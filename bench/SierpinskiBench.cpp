#include "figures/Raster.h"
#include "figures/Sierpinski.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

// The command as a page runs it, after its first run on the page's state (which keeps the
// levels made). Each Age has a state of its own, made outside the timing.
void BM_SierpinskiCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    figures::TSierpinskiState Levels;
    figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age, Levels);
    for (auto _ : State) {
        figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age, Levels);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_SierpinskiCommand)->DenseRange(1, 20)->Arg(100)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

// The first run on a page's state, which makes the levels too: each iteration runs the
// command on a fresh state, made (and the one before given back) outside the timing.
void BM_SierpinskiFirstCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    auto Levels = std::make_unique<figures::TSierpinskiState>();
    for (auto _ : State) {
        State.PauseTiming();
        Levels = std::make_unique<figures::TSierpinskiState>();
        State.ResumeTiming();
        figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age, *Levels);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_SierpinskiFirstCommand)->Arg(10)->Arg(13)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

}  // namespace
