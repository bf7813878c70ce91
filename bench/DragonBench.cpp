#include "LiteralDragon.h"
#include "figures/Dragon.h"
#include "figures/Raster.h"

#include <benchmark/benchmark.h>

// The dragon command on the window's default drawing area, at every Age up to DragonAgeMax
// (RelWithDebInfo), the deepest the walk's bounds are proven for.

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

void BM_DragonCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::RunDragon(Canvas, AreaWidth, AreaHeight, Age);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_DragonCommand)->DenseRange(1, figures::DragonAgeMax)->Unit(benchmark::kMillisecond);

// The walk alone at State's Age on a cleared area, with these shortcuts.
void DrawWalk(benchmark::State& State, figures::TDragonShortcuts Shortcuts)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        Canvas.Brush.Color = figures::clWhite;
        Canvas.Rectangle(0, 0, AreaWidth, AreaHeight);
        figures::DrawDragon(Canvas, Age, {}, Shortcuts);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}

// The deep even Ages with and without deciding the pixels on the lattice lines through the
// first corner by the side their vertices round to (the rest of the walk as it is), side by side.
template <bool Sides>
void BM_DragonDeepEven(benchmark::State& State)
{
    DrawWalk(State, {true, true, true, Sides});
}
BENCHMARK(BM_DragonDeepEven<true>)->Name("BM_DragonDeepEven")->DenseRange(40, 60, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragonDeepEven<false>)->Name("BM_DragonDeepEvenWithoutSides")->DenseRange(40, 60, 4)->Unit(benchmark::kMillisecond);

// Each speed-up against the plain recursion, at a depth the recursion still draws in well
// under a second: the recursion itself, the table walk with no shortcut (cached sines and
// cosines only), each shortcut alone on top of it, and all of them.
constexpr std::int32_t CompareAge = 22;

void BM_DragonLiteral(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        literal::RunDragon(Canvas, AreaWidth, AreaHeight, CompareAge);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_DragonLiteral)->Unit(benchmark::kMillisecond);

template <bool Outside, bool WithinOnePixel, bool OverBlack>
void BM_DragonShortcuts(benchmark::State& State)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        Canvas.Brush.Color = figures::clWhite;
        Canvas.Rectangle(0, 0, AreaWidth, AreaHeight);
        figures::DrawDragon(Canvas, CompareAge, {}, {Outside, WithinOnePixel, OverBlack});
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_DragonShortcuts<false, false, false>)->Name("BM_DragonTableOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragonShortcuts<true, false, false>)->Name("BM_DragonSkipOutside")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragonShortcuts<false, true, false>)->Name("BM_DragonSkipWithinOnePixel")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragonShortcuts<false, false, true>)->Name("BM_DragonSkipOverBlack")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragonShortcuts<true, true, true>)->Name("BM_DragonAllShortcuts")->Unit(benchmark::kMillisecond);

}  // namespace
