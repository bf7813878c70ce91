#include "figures/Raster.h"
#include "figures/Sierpinski.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

// The command as a page runs it, after its first run in the process (the level walk keeps the
// levels it has made).
void BM_SierpinskiCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_SierpinskiCommand)->DenseRange(1, 20)->Arg(100)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

// The first run in a process, which makes the levels too: each iteration forgets the levels
// made so far before it runs the command.
void BM_SierpinskiFirstCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        State.PauseTiming();
        figures::ResetSierpinskiLevels();
        State.ResumeTiming();
        figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_SierpinskiFirstCommand)->Arg(10)->Arg(13)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

}  // namespace
