// Each command against the plain recursion that it stands for, at the same Age and on the
// same area, one after the other in every iteration so that the ratio holds on a busy
// machine; the summary also says whether the two pictures are the same.

#include "LiteralDragon.h"
#include "LiteralSierpinski.h"
#include "LiteralTree.h"
#include "Summary.h"

#include "figures/Dragon.h"
#include "figures/Raster.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

using TDraw = std::function<void(figures::TRasterCanvas&)>;

// Both canvases live through the whole run, so a callback must repaint its background itself or it
// draws over its own previous picture. Command and Recursion need the same Age and area, and the
// same random start where there is one, or the pixel check means nothing.
void BM_AgainstTheRecursion(benchmark::State& State, const char* Name, TDraw Command, TDraw Recursion)
{
    figures::TRasterCanvas Fast(AreaWidth, AreaHeight), Plain(AreaWidth, AreaHeight);
    using TClock = std::chrono::steady_clock;
    TClock::duration FastTime{}, PlainTime{};
    for (auto _ : State) {
        const auto Start = TClock::now();
        Command(Fast);
        benchmark::DoNotOptimize(Fast.Bits());
        // One reading ends the command's time and starts the recursion's, so the two spans meet
        // without a gap.
        const auto Middle = TClock::now();
        Recursion(Plain);
        benchmark::DoNotOptimize(Plain.Bits());
        const auto End = TClock::now();
        FastTime += Middle - Start;
        PlainTime += End - Middle;
    }
    const double FastMs = std::chrono::duration<double, std::milli>(FastTime).count() / State.iterations();
    const double PlainMs = std::chrono::duration<double, std::milli>(PlainTime).count() / State.iterations();
    // Compares all 642 * 480 = 308160 pixels, but only as the last iteration left them; it runs
    // after the loop, so it adds to neither time.
    const bool Same = std::equal(Fast.Bits(), Fast.Bits() + AreaWidth * AreaHeight, Plain.Bits());
    State.counters["command_ms"] = FastMs;
    State.counters["recursion_ms"] = PlainMs;
    // Above 1 the command is the faster: 2 ms against 50 ms gives 25.
    State.counters["ratio"] = PlainMs / FastMs;
    char Line[240];
    std::snprintf(Line, sizeof Line, "%-26s command %7.2f ms, plain recursion %8.1f ms: %6.1fx, %s", Name, FastMs,
                  PlainMs, PlainMs / FastMs, Same ? "same pixels" : "PIXELS DIFFER");
    SetSummaryLine(std::string("recursion ") + Name, Line);
}

void Clear(figures::TRasterCanvas& Canvas)
{
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, AreaWidth, AreaHeight);
}

const figures::TTreeFields Tree20{20, 25, 25, 10, 120};

// The command's state is made outside its lambda, so within a run each iteration starts from what
// the one before left in it. The shared pointer lets a lambda that is not mutable change it.
BENCHMARK_CAPTURE(BM_AgainstTheRecursion, sierpinski_14, "Sierpinski Age 14",
                  [State = std::make_shared<figures::TSierpinskiState>()](figures::TRasterCanvas& Canvas) {
                      figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, 14, *State);
                  },
                  [](figures::TRasterCanvas& Canvas) {
                      Clear(Canvas);
                      // Narrower than the 642 wide area, so it must follow Clear, which would
                      // otherwise paint over it.
                      Canvas.Rectangle(0, 0, 640, 480);
                      literal::DrawSierpinski(Canvas, 14);
                  })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_AgainstTheRecursion, tree_20_rnd_10, "tree Age 20, RND 10",
                  [](figures::TRasterCanvas& Canvas) {
                      // A new state on every call, like the new TRandom below, restarts the
                      // sequence, so later iterations repeat the first one's tree.
                      figures::TTreeState State;
                      figures::RunTree(Canvas, AreaWidth, AreaHeight, Tree20, State);
                  },
                  [](figures::TRasterCanvas& Canvas) {
                      figures::TRandom Random;
                      literal::RunTree(Canvas, AreaWidth, AreaHeight, Tree20, Random);
                  })
    ->Unit(benchmark::kMillisecond);

// Age 22 is 2^21 = 2097152 segments for the plain recursion.
BENCHMARK_CAPTURE(BM_AgainstTheRecursion, dragon_22, "dragon Age 22",
                  [](figures::TRasterCanvas& Canvas) { figures::RunDragon(Canvas, AreaWidth, AreaHeight, 22); },
                  [](figures::TRasterCanvas& Canvas) { literal::RunDragon(Canvas, AreaWidth, AreaHeight, 22); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
