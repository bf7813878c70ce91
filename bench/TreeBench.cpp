#include "LiteralTree.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// The tree command end to end (clear, walk, raster) on the tree page's default drawing area.
// BM_TreeCommand runs RND 10 at every accepted Age; BM_TreeSlowest runs the slowest fields
// found at TreeAgeMax (RelWithDebInfo), which decide whether that bound keeps every tree under
// a second. Each run starts the random sequence afresh, as the first press after the program
// starts.

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 473;

void RunFresh(figures::TRasterCanvas& Canvas, const figures::TTreeFields& Fields, figures::TTreeShortcuts Shortcuts = {})
{
    figures::ResetRandom();
    figures::RunTree(Canvas, AreaWidth, AreaHeight, Fields, Shortcuts);
    benchmark::DoNotOptimize(Canvas.Bits());
}

void BM_TreeCommand(benchmark::State& State)
{
    const figures::TTreeFields Fields{static_cast<std::int32_t>(State.range(0)), 25, 25, 10, 120};
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Fields);
}
BENCHMARK(BM_TreeCommand)->DenseRange(1, figures::TreeAgeMax)->Unit(benchmark::kMillisecond);

// The slowest fields met at the deepest Age, over a sweep of RND, Height and the angles:
// branches all turning the same way by a degree (359 and 1: bundles of nearly parallel lines
// that never fill whole tiles), long branches in many directions (huge angles, RND near 100),
// a tree that keeps to one line (180 degrees both ways), right angles, no jitter, the largest values;
// and short nearly parallel lines, or lines turning back on themselves, all in one small patch.
void BM_TreeSlowest(benchmark::State& State, figures::TTreeFields Fields)
{
    Fields.Age = figures::TreeAgeMax;
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Fields);
}
BENCHMARK_CAPTURE(BM_TreeSlowest, nearly_parallel_rnd_10, figures::TTreeFields{0, 359, 1, 10, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TreeSlowest, nearly_parallel_rnd_30, figures::TTreeFields{0, 359, 1, 30, -120})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TreeSlowest, nearly_parallel_rnd_3, figures::TTreeFields{0, 359, 1, 3, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TreeSlowest, turning_back_rnd_10, figures::TTreeFields{0, 181, 179, 10, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TreeSlowest, huge_angles_rnd_100, figures::TTreeFields{0, 2147483647, -2147483647, 100, 400})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, huge_angles_rnd_30, figures::TTreeFields{0, 2147483647, -2147483647, 30, 120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, wide_angles_rnd_100, figures::TTreeFields{0, 120, 120, 100, -120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, lopsided_rnd_30, figures::TTreeFields{0, 5, 170, 30, 120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, flipping_rnd_10000, figures::TTreeFields{0, 180, 180, 10000, 120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, right_angles_rnd_10000, figures::TTreeFields{0, 90, 90, 10000, 120})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, rnd_1_tall, figures::TTreeFields{0, 120, 120, 1, 400})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, rnd_2, figures::TTreeFields{0, 25, 25, 2, 120})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeSlowest, largest_values, figures::TTreeFields{0, 25, 25, 1000000, 1000000})
    ->Unit(benchmark::kMillisecond);

// Each speed-up against the plain recursion at Age 20 with RND 10: the recursion itself, the
// walk with nothing (sines and cosines worked out at every call), the angle table alone, each
// shortcut alone on top of it, and all of them.
const figures::TTreeFields Compare{20, 25, 25, 10, 120};

void BM_TreeLiteral(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::ResetRandom();
        literal::RunTree(Canvas, AreaWidth, AreaHeight, Compare);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_TreeLiteral)->Unit(benchmark::kMillisecond);

template <bool CacheAngles, bool Outside, bool Repeats, bool OverBlack>
void BM_TreeShortcuts(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Compare, {CacheAngles, Outside, Repeats, OverBlack});
}
BENCHMARK(BM_TreeShortcuts<false, false, false, false>)->Name("BM_TreeNothing")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcuts<true, false, false, false>)->Name("BM_TreeAngleTable")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcuts<true, true, false, false>)->Name("BM_TreeSkipOutside")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcuts<true, false, true, false>)->Name("BM_TreeSkipRepeats")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcuts<true, false, false, true>)->Name("BM_TreeSkipOverBlack")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcuts<true, true, true, true>)->Name("BM_TreeAllShortcuts")->Unit(benchmark::kMillisecond);

// Repeats only come into play without jitter: the same comparison at RND 0.
const figures::TTreeFields CompareRnd0{20, 25, 25, 0, 120};

void BM_TreeLiteralRnd0(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::ResetRandom();
        literal::RunTree(Canvas, AreaWidth, AreaHeight, CompareRnd0);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_TreeLiteralRnd0)->Unit(benchmark::kMillisecond);

template <bool Outside, bool Repeats, bool OverBlack>
void BM_TreeShortcutsRnd0(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, CompareRnd0, {true, Outside, Repeats, OverBlack});
}
BENCHMARK(BM_TreeShortcutsRnd0<false, false, false>)->Name("BM_TreeRnd0AngleTable")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcutsRnd0<false, true, false>)->Name("BM_TreeRnd0SkipRepeats")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeShortcutsRnd0<true, true, true>)->Name("BM_TreeRnd0AllShortcuts")->Unit(benchmark::kMillisecond);

}  // namespace
