#include "LiteralTree.h"
#include "SlowestTrees.h"
#include "figures/Raster.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

// The tree command end to end (clear, walk, raster) on a 642 x 473 area, the tree page's in
// the stored layout (the window at its start size shows 642 x 480).
// BM_TreeCommand runs RND 10 at every accepted Age; BM_TreeSlowest runs the slowest fields
// found at TreeAgeMax (RelWithDebInfo, the table in SlowestTrees.h), which decide whether that
// bound keeps every tree under a second. Each run starts on a fresh state, as the first press
// after the program starts.

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 473;

void RunFresh(figures::TRasterCanvas& Canvas, const figures::TTreeFields& Fields, figures::TTreeShortcuts Shortcuts = {})
{
    figures::TTreeState State;
    figures::RunTree(Canvas, AreaWidth, AreaHeight, Fields, State, {}, Shortcuts);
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
// The last two are the slowest of a random search (figure-bench --tree_search=1500): branches
// turning back by 180 and 178 degrees with a mild jitter.
void BM_TreeSlowest(benchmark::State& State, figures::TTreeFields Fields)
{
    Fields.Age = figures::TreeAgeMax;
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Fields);
}
const bool SlowestRegistered = [] {
    for (const TSlowTree& Slow : SlowestTrees) {
        auto* Run = benchmark::RegisterBenchmark((std::string("BM_TreeSlowest/") + Slow.Name).c_str(), BM_TreeSlowest,
                                                 Slow.Fields)
                        ->Unit(benchmark::kMillisecond);
        if (Slow.Once)
            Run->Iterations(1);
    }
    return true;
}();

// Each shortcut against the plain recursion: the recursion itself, the walk with nothing
// (sines and cosines worked out at every call), the angle table alone, each shortcut alone on
// top of it, all of them, and all but one, which says what each adds to the others (a
// shortcut whose absence costs nothing does not pay for itself). At Age 20 with RND 10 and
// with RND 0, where repeats come into play, and on the slowest fields at the deepest Age.
const figures::TTreeFields Compare{20, 25, 25, 10, 120};
const figures::TTreeFields CompareRnd0{20, 25, 25, 0, 120};

void BM_TreeLiteral(benchmark::State& State, figures::TTreeFields Fields)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::TRandom Random;
        literal::RunTree(Canvas, AreaWidth, AreaHeight, Fields, Random);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK_CAPTURE(BM_TreeLiteral, rnd_10, Compare)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreeLiteral, rnd_0, CompareRnd0)->Unit(benchmark::kMillisecond);

void BM_TreeWith(benchmark::State& State, figures::TTreeFields Fields, figures::TTreeShortcuts Shortcuts)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Fields, Shortcuts);
}

struct TShortcut {
    const char* Name;
    bool figures::TTreeShortcuts::*Switch;
};

const TShortcut Shortcuts[] = {
    {"SkipOutside", &figures::TTreeShortcuts::SkipOutside},
    {"ReachAlongAxes", &figures::TTreeShortcuts::ReachAlongAxes},
    {"SkipRepeats", &figures::TTreeShortcuts::SkipRepeats},
    {"SkipBlackBlocks", &figures::TTreeShortcuts::SkipBlackBlocks},
    {"SkipBlackBoxes", &figures::TTreeShortcuts::SkipBlackBoxes},
    {"SkipBlackBands", &figures::TTreeShortcuts::SkipBlackBands},
    {"LookAhead", &figures::TTreeShortcuts::LookAhead},
    {"LookAheadBands", &figures::TTreeShortcuts::LookAheadBands},
    {"SkipBlackLines", &figures::TTreeShortcuts::SkipBlackLines},
    {"BranchFirst", &figures::TTreeShortcuts::BranchFirst},
};

const struct {
    const char* Name;
    figures::TTreeFields Fields;
    bool Alone;  // also each shortcut alone
} ShortcutFields[] = {
    {"rnd_10", Compare, true},
    {"rnd_0", CompareRnd0, true},
    {"slowest_nearly_parallel_rnd_10", {figures::TreeAgeMax, 359, 1, 10, 5}, false},
    {"slowest_turning_back_rnd_10", {figures::TreeAgeMax, 181, 179, 10, 5}, false},
    {"slowest_huge_angles_rnd_100", {figures::TreeAgeMax, 2147483647, -2147483647, 100, 400}, false},
    {"slowest_right_angles_rnd_10000", {figures::TreeAgeMax, 90, 90, 10000, 120}, false},
    {"slowest_rnd_1_tall", {figures::TreeAgeMax, 120, 120, 1, 400}, false},
    {"slowest_largest_values", {figures::TreeAgeMax, 25, 25, 1000000, 1000000}, false},
    {"deepest_straight_up_rnd_10", {figures::TreeAgeMax, 0, 0, 10, 120}, false},
    {"deepest_narrow_fan_rnd_3", {figures::TreeAgeMax, 2, 3, 3, 60}, false},
    {"deepest_flipping_rnd_0", {figures::TreeAgeMax, 180, 180, 0, 120}, false},
};

const bool Registered = [] {
    for (const auto& F : ShortcutFields) {
        const std::string Suffix = std::string("/") + F.Name;
        const auto Add = [&](const std::string& Name, figures::TTreeShortcuts S) {
            benchmark::RegisterBenchmark(("BM_Tree" + Name + Suffix).c_str(), BM_TreeWith, F.Fields, S)
                ->Unit(benchmark::kMillisecond);
        };
        figures::TTreeShortcuts AngleTable = figures::TTreeShortcuts::None();
        AngleTable.CacheAngles = true;
        if (F.Alone) {
            Add("Nothing", figures::TTreeShortcuts::None());
            Add("AngleTable", AngleTable);
            for (const TShortcut& One : Shortcuts) {
                figures::TTreeShortcuts S = AngleTable;
                S.*One.Switch = true;
                Add(std::string("Only") + One.Name, S);
            }
        }
        Add("AllShortcuts", {});
        figures::TTreeShortcuts NoTable;
        NoTable.CacheAngles = false;
        Add("AllButCacheAngles", NoTable);
        for (const TShortcut& One : Shortcuts) {
            figures::TTreeShortcuts S;
            S.*One.Switch = false;
            Add(std::string("AllBut") + One.Name, S);
        }
    }
    return true;
}();

}  // namespace
