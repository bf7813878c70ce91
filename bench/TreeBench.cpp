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
// BM_TreeSlowestAngleTable runs the same with the angle table alone, the floor the shortcuts
// must stay under.
void BM_TreeSlowest(benchmark::State& State, figures::TTreeFields Fields, figures::TTreeShortcuts Shortcuts)
{
    Fields.Age = figures::TreeAgeMax;
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State)
        RunFresh(Canvas, Fields, Shortcuts);
}
const bool SlowestRegistered = [] {
    const auto AngleTable = figures::TTreeShortcuts::None().With(figures::TTreeShortcut::CacheAngles);
    for (const TSlowTree& Slow : SlowestTrees) {
        auto* Run = benchmark::RegisterBenchmark((std::string("BM_TreeSlowest/") + Slow.Name).c_str(), BM_TreeSlowest,
                                                 Slow.Fields, figures::TTreeShortcuts::All())
                        ->Unit(benchmark::kMillisecond);
        if (Slow.Once)
            Run->Iterations(1);
        benchmark::RegisterBenchmark((std::string("BM_TreeSlowestAngleTable/") + Slow.Name).c_str(), BM_TreeSlowest,
                                     Slow.Fields, AngleTable)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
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
        const auto AngleTable = figures::TTreeShortcuts::None().With(figures::TTreeShortcut::CacheAngles);
        if (F.Alone) {
            Add("Nothing", figures::TTreeShortcuts::None());
            Add("AngleTable", AngleTable);
            for (const auto& [Switch, Name] : figures::TreeShortcutNames)
                if (Switch != figures::TTreeShortcut::CacheAngles)
                    Add(std::string("Only") + Name, AngleTable.With(Switch));
        }
        Add("AllShortcuts", figures::TTreeShortcuts::All());
        for (const auto& [Switch, Name] : figures::TreeShortcutNames)
            Add(std::string("AllBut") + Name, figures::TTreeShortcuts::All().Without(Switch));
    }
    return true;
}();

// The families of fields that were slowest at the deepest Age when the walk's checks grew with
// a segment's length or with the area: fold angles near 180 with a long jitter, straight and
// co-directional trees with RND 2 to 4 (every path one polyline), huge lengths, and the page's
// own start-up fields. Each with all shortcuts, with the angle table only (the floor the
// shortcuts must stay under) and as the plain recursion.
const struct {
    const char* Name;
    figures::TTreeFields Fields;
} Families[] = {
    {"fold_180_179_rnd_573", {figures::TreeAgeMax, 180, 179, 573, -12}},
    {"fold_540_541_rnd_347", {figures::TreeAgeMax, 540, 541, 347, -43}},
    {"fold_179_182_rnd_361", {figures::TreeAgeMax, 179, 182, 361, 49}},
    {"straight_0_0_rnd_2", {figures::TreeAgeMax, 0, 0, 2, 2}},
    {"codirectional_huge_rnd_4", {figures::TreeAgeMax, 2147483647, -2147483647, 4, 48}},
    {"straight_0_360_rnd_2", {figures::TreeAgeMax, 0, 360, 2, 4}},
    {"codirectional_45_315_rnd_2", {figures::TreeAgeMax, 45, 315, 2, 8}},
    {"huge_lengths_120_120", {figures::TreeAgeMax, 120, 120, 1000000, 1000000}},
    {"start_up_fields", {figures::TreeAgeMax, 25, 25, 0, 120}},
    {"rnd_10", {figures::TreeAgeMax, 25, 25, 10, 120}},
};

// Fields with RND 0 or 1, where every subtree is one of a few shapes moved about (the start-up
// fields above among them): with all shortcuts and with the angle table only. No plain
// recursion here: at the deepest Age each takes it seconds.
const struct {
    const char* Name;
    figures::TTreeFields Fields;
} ShapeFamilies[] = {
    {"start_up_fields_rnd_1", {figures::TreeAgeMax, 25, 25, 1, 120}},
    {"thirds_30_30_rnd_0", {figures::TreeAgeMax, 30, 30, 0, 120}},
    {"rnd_1_tall_120_120", {figures::TreeAgeMax, 120, 120, 1, 400}},
    {"lopsided_17_41_rnd_0", {figures::TreeAgeMax, 17, 41, 0, 150}},
    {"nearly_parallel_rnd_0", {figures::TreeAgeMax, 359, 1, 0, 120}},
    {"fold_180_179_rnd_0", {figures::TreeAgeMax, 180, 179, 0, -12}},
    {"fold_179_182_rnd_1", {figures::TreeAgeMax, 179, 182, 1, 49}},
    {"straight_0_0_rnd_0", {figures::TreeAgeMax, 0, 0, 0, 120}},
    {"huge_lengths_rnd_0", {figures::TreeAgeMax, 120, 120, 0, 1000000}},
};

// Trees at the deepest Age on areas from the page's to 8192 x 8192, beside the empty command
// (Age 0: the clearing alone) on the same area, so that the drawing is the difference: the
// start-up fields, whose figure stops changing from about 1284 x 960 on, and trees whose
// figure keeps growing with the area (the first) or fills it all (the others).
void BM_TreeArea(benchmark::State& State, figures::TTreeFields Fields)
{
    const auto Side = static_cast<std::int32_t>(State.range(0));
    const std::int32_t Width = Side == 0 ? AreaWidth : Side, Height = Side == 0 ? AreaHeight : Side;
    figures::TRasterCanvas Canvas(Width, Height);
    for (auto _ : State) {
        figures::TTreeState Fresh;
        figures::RunTree(Canvas, Width, Height, Fields, Fresh);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
const bool AreaRegistered = [] {
    const struct {
        const char* Name;
        figures::TTreeFields Fields;
    } Trees[] = {
        {"empty", {0, 25, 25, 0, 120}},
        {"start_up_fields", {figures::TreeAgeMax, 25, 25, 0, 120}},
        {"716_220_rnd_19", {figures::TreeAgeMax, 716, 220, 19, -1466}},
        {"180_1262_rnd_630559", {figures::TreeAgeMax, 180, 1262, 630559, -115692}},
        {"537_-1262_rnd_464449", {figures::TreeAgeMax, 537, -1262, 464449, -11641}},
        {"0_90_rnd_1000", {figures::TreeAgeMax, 0, 90, 1000, 1000}},
        {"right_angles_rnd_10000", {figures::TreeAgeMax, 90, 90, 10000, 120}},
    };
    for (const auto& T : Trees)
        benchmark::RegisterBenchmark((std::string("BM_TreeArea/") + T.Name).c_str(), BM_TreeArea, T.Fields)
            ->Arg(0)
            ->Arg(2048)
            ->Arg(8192)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

const bool FamiliesRegistered = [] {
    const auto AngleTable = figures::TTreeShortcuts::None().With(figures::TTreeShortcut::CacheAngles);
    const auto Register = [&](const char* Name, const figures::TTreeFields& Fields, bool Literal) {
        const std::string Suffix = std::string("/") + Name;
        benchmark::RegisterBenchmark(("BM_TreeFamily" + Suffix).c_str(), BM_TreeWith, Fields,
                                     figures::TTreeShortcuts{})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TreeFamilyAngleTable" + Suffix).c_str(), BM_TreeWith, Fields, AngleTable)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        if (Literal)
            benchmark::RegisterBenchmark(("BM_TreeFamilyLiteral" + Suffix).c_str(), BM_TreeLiteral, Fields)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    };
    for (const auto& F : Families)
        Register(F.Name, F.Fields, true);
    for (const auto& F : ShapeFamilies)
        Register(F.Name, F.Fields, false);
    return true;
}();

}  // namespace
