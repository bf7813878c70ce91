#include "LiteralTree.h"
#include "Pixels.h"
#include "RandomCases.h"
#include "TreeComparison.h"
#include "figures/Angles.h"
#include "figures/TreeBounds.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace figures {

// Fields as a failure names them.
std::ostream& operator<<(std::ostream& Out, const TTreeFields& F)
{
    return Out << "Age " << F.Age << ", angles " << F.LeftAngle << "/" << F.RightAngle << ", RND " << F.RND
               << ", Height " << F.Height;
}

}  // namespace figures

namespace {

using figures::TRasterCanvas;
using figures::TSegment;
using figures::TTreeFields;

constexpr std::int32_t AreaWidth = 642;  // the tree page's drawing area in the stored layout
constexpr std::int32_t AreaHeight = 473;
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t Black = figures::PixelOf(figures::clBlack);
constexpr std::uint32_t White = figures::PixelOf(figures::clWhite);

TTreeFields Fields(std::int32_t Age, std::int32_t LeftAngle, std::int32_t RightAngle, std::int32_t RND,
                   std::int32_t Height)
{
    return {Age, LeftAngle, RightAngle, RND, Height};
}

std::vector<TSegment> SegmentsOf(const TTreeFields& Tree)
{
    figures::TTreeState State;
    figures::TSegmentLog Log;
    figures::StreamTree(Log, AreaWidth, AreaHeight, Tree, State);
    return Log.Segments();
}

std::vector<TSegment> LiteralSegmentsOf(const TTreeFields& Tree)
{
    figures::TRandom Random;
    figures::TSegmentLog Log;
    literal::RunTree(Log, AreaWidth, AreaHeight, Tree, Random);
    return Log.Segments();
}

// What a cleared area looks like: white inside a one-pixel black frame.
std::vector<std::uint32_t> ClearedArea(std::int32_t Width, std::int32_t Height)
{
    TRasterCanvas Canvas(Width, Height, 0x123456);
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    return pixels::Of(Canvas);
}

struct TSegmentCase {
    const char* Name;
    TTreeFields Tree;
    std::vector<TSegment> Expected;
};

void PrintTo(const TSegmentCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeSegments : public testing::TestWithParam<TSegmentCase> {};

TEST_P(TreeSegments, InDrawingOrder)
{
    const TSegmentCase& Case = GetParam();
    EXPECT_EQ(SegmentsOf(Case.Tree), Case.Expected);
    EXPECT_EQ(LiteralSegmentsOf(Case.Tree), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeSegments,
    testing::Values(
        TSegmentCase{"initial_values", TTreeFields{}, {{320, 480, 320, 384}, {320, 384, 279, 297}, {320, 384, 361, 297}}},
        TSegmentCase{"age_2_subtrees_before_their_branch",
                     Fields(2, 25, 25, 0, 120),
                     {{320, 384, 287, 314},
                      {287, 314, 228, 265},
                      {287, 314, 287, 237},
                      {320, 384, 353, 314},
                      {353, 314, 353, 237},
                      {353, 314, 412, 265},
                      {320, 480, 320, 384}}},
        TSegmentCase{"negative_height_hangs_down",
                     Fields(1, 25, 25, 0, -120),
                     {{320, 480, 320, 576}, {320, 576, 361, 663}, {320, 576, 279, 663}}},
        TSegmentCase{"lopsided_angles", Fields(1, 90, 0, 0, 120),
                     {{320, 480, 320, 384}, {320, 384, 224, 384}, {320, 384, 320, 288}}},
        TSegmentCase{"zero_height_gives_empty_segments", Fields(1, 25, 25, 0, 0),
                     {{320, 480, 320, 480}, {320, 480, 320, 480}, {320, 480, 320, 480}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Tree, AnyOtherCanvasGetsEverySegmentOfTheRecursion)
{
    for (const TTreeFields& Tree : {Fields(9, 25, 25, 10, 120), Fields(7, 30, 45, 1000000, -1000000)}) {
        const std::vector<TSegment> Segments = SegmentsOf(Tree);
        EXPECT_EQ(Segments.size(), (std::size_t{2} << Tree.Age) - 1);
        EXPECT_EQ(Segments, LiteralSegmentsOf(Tree));
    }
}

struct TDrawCountCase {
    const char* Name;
    TTreeFields Tree;
    std::int32_t Width, Height;
};

void PrintTo(const TDrawCountCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeRandomDraws : public testing::TestWithParam<TDrawCountCase> {};

// Two numbers in every call above the last generation, on every canvas, whatever the walk
// passes over, and also when RND is 0.
TEST_P(TreeRandomDraws, TwoInEveryCallAboveTheLastGeneration)
{
    const TDrawCountCase& Case = GetParam();
    figures::TRandom Expected;
    Expected.Skip((std::uint64_t{2} << (Case.Tree.Age - 1)) - 2);

    figures::TTreeState OnRaster;
    TRasterCanvas Raster(Case.Width, Case.Height);
    figures::RunTree(Raster, Case.Width, Case.Height, Case.Tree, OnRaster);
    EXPECT_EQ(OnRaster.Random.Seed(), Expected.Seed()) << "raster";

    figures::TTreeState OnLog;
    figures::TSegmentLog Log;
    figures::StreamTree(Log, Case.Width, Case.Height, Case.Tree, OnLog);
    EXPECT_EQ(OnLog.Random.Seed(), Expected.Seed()) << "segment log";
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRandomDraws,
                         testing::Values(TDrawCountCase{"one_generation", Fields(1, 25, 25, 10, 120), 642, 473},
                                         TDrawCountCase{"rnd_0", Fields(10, 25, 25, 0, 120), 642, 473},
                                         TDrawCountCase{"rnd_10", Fields(10, 25, 25, 10, 120), 642, 473},
                                         TDrawCountCase{"all_outside_the_area", Fields(10, 25, 25, 3, -120), 642, 473},
                                         TDrawCountCase{"empty_area", Fields(12, 25, 25, 10, 120), 0, 0},
                                         TDrawCountCase{"zero_height", Fields(12, 25, 25, 0, 0), 642, 473}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Tree, SecondPressDiffersAndAFreshStartRepeatsTheFirst)
{
    const TTreeFields Tree = Fields(8, 25, 25, 10, 120);
    TRasterCanvas First(AreaWidth, AreaHeight), Second(AreaWidth, AreaHeight), Again(AreaWidth, AreaHeight);
    figures::TTreeState State, Fresh;
    figures::RunTree(First, AreaWidth, AreaHeight, Tree, State);
    figures::RunTree(Second, AreaWidth, AreaHeight, Tree, State);
    figures::RunTree(Again, AreaWidth, AreaHeight, Tree, Fresh);
    EXPECT_NE(pixels::Of(First), pixels::Of(Second));
    EXPECT_TRUE(pixels::Same(First, Again));
}

struct TClearedCase {
    const char* Name;
    TTreeFields Tree;
};

void PrintTo(const TClearedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeOnlyClears : public testing::TestWithParam<TClearedCase> {};

TEST_P(TreeOnlyClears, LeavesTheClearedArea)
{
    figures::TTreeState State;
    TRasterCanvas Canvas(AreaWidth, AreaHeight, 0x123456);
    figures::RunTree(Canvas, AreaWidth, AreaHeight, GetParam().Tree, State);
    EXPECT_TRUE(pixels::Same(pixels::Of(Canvas), ClearedArea(AreaWidth, AreaHeight), AreaWidth));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeOnlyClears,
                         testing::Values(TClearedCase{"age_0", Fields(0, 25, 25, 10, 120)},
                                         TClearedCase{"negative_age", Fields(-3, 25, 25, 10, 120)},
                                         TClearedCase{"lowest_age", Fields(Int32Min, 25, 25, 10, 120)},
                                         TClearedCase{"rnd_minus_1", Fields(5, 25, 25, -1, 120)},
                                         TClearedCase{"lowest_rnd", Fields(5, 25, 25, Int32Min, 120)},
                                         TClearedCase{"zero_height_rnd_0", Fields(12, 25, 25, 0, 0)},
                                         TClearedCase{"zero_height_rnd_1", Fields(12, 25, 25, 1, 0)},
                                         TClearedCase{"hanging_below_the_area", Fields(10, 25, 25, 0, -120)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Tree, RefusedAgeOrRndDrawsNoRandomNumber)
{
    for (const TTreeFields& Tree : {Fields(0, 25, 25, 10, 120), Fields(5, 25, 25, -1, 120)}) {
        figures::TTreeState State;
        TRasterCanvas Canvas(AreaWidth, AreaHeight);
        figures::RunTree(Canvas, AreaWidth, AreaHeight, Tree, State);
        EXPECT_EQ(State.Random.Seed(), 0u);
    }
}

TEST(Tree, RootIsCutOffInAShortArea)
{
    constexpr std::int32_t Short = 400;
    figures::TTreeState State;
    TRasterCanvas Canvas(AreaWidth, Short);
    figures::RunTree(Canvas, AreaWidth, Short, TTreeFields{}, State);
    // The trunk runs from (320, 480) up to (320, 384): only its top shows, down to the frame.
    for (std::int32_t Y = 384; Y < Short; ++Y)
        EXPECT_EQ(Canvas.Pixel(320, Y), Black) << "row " << Y;
    EXPECT_EQ(Canvas.Pixel(320, 375), White);  // between the two twigs
    EXPECT_EQ(Canvas.Pixel(319, 390), White);
    EXPECT_EQ(Canvas.Pixel(321, 390), White);
}

struct TRangeCase {
    const char* Name;
    TTreeFields Tree;
    const char* Range;  // what the message must name
};

void PrintTo(const TRangeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeOutOfRange : public testing::TestWithParam<TRangeCase> {};

TEST_P(TreeOutOfRange, ThrowsNamingTheRangeBeforeDrawing)
{
    const TRangeCase& Case = GetParam();
    figures::TTreeState State;
    TRasterCanvas Canvas(20, 10, 0x123456);
    const std::vector<std::uint32_t> Before = pixels::Of(Canvas);
    try {
        figures::RunTree(Canvas, 20, 10, Case.Tree, State);
        FAIL() << "no exception";
    } catch (const std::out_of_range& Error) {
        EXPECT_NE(std::string(Error.what()).find(Case.Range), std::string::npos) << Error.what();
    }
    EXPECT_TRUE(pixels::Same(pixels::Of(Canvas), Before, 20));
    EXPECT_EQ(State.Random.Seed(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeOutOfRange,
    testing::Values(TRangeCase{"age_one_past_the_bound", Fields(figures::TreeAgeMax + 1, 25, 25, 0, 120),
                               "at most"},
                    TRangeCase{"highest_age", Fields(Int32Max, 25, 25, 0, 120), "at most"},
                    TRangeCase{"rnd_one_past_the_bound", Fields(3, 25, 25, figures::TreeRndMax + 1, 120),
                               "at most 1000000"},
                    TRangeCase{"highest_rnd", Fields(3, 25, 25, Int32Max, 120), "at most 1000000"},
                    TRangeCase{"height_one_above", Fields(3, 25, 25, 0, figures::TreeHeightMax + 1),
                               "-1000000 to 1000000"},
                    TRangeCase{"height_one_below", Fields(3, 25, 25, 0, figures::TreeHeightMin - 1),
                               "-1000000 to 1000000"},
                    TRangeCase{"lowest_height_even_with_age_0", Fields(0, 25, 25, 0, Int32Min),
                               "-1000000 to 1000000"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The walk with all shortcuts, with none, with the angle table alone and with each shortcut
// alone on top of it, so that one cannot hide another's fault. The narrower reaches only
// sharpen the skips that use a subtree's box, so they also go with each of those.
struct TShortcutVariant {
    std::string Name;
    figures::TTreeShortcuts Shortcuts;
};

std::vector<TShortcutVariant> ShortcutVariants()
{
    using figures::TTreeShortcut;
    using figures::TTreeShortcuts;
    const TTreeShortcuts AngleTable = TTreeShortcuts::None().With(TTreeShortcut::CacheAngles);
    std::vector<TShortcutVariant> Variants{{"all shortcuts", TTreeShortcuts::All()},
                                           {"nothing", TTreeShortcuts::None()},
                                           {"angle table only", AngleTable}};
    for (const auto& [Switch, Name] : figures::TreeShortcutNames)
        if (Switch != TTreeShortcut::CacheAngles)
            Variants.push_back({std::string(Name) + " only", AngleTable.With(Switch)});
    // The narrower reaches only sharpen the skips that use a subtree's box.
    for (const TTreeShortcut Reach : {TTreeShortcut::ReachAlongAxes, TTreeShortcut::ReachByArcs})
        for (const TTreeShortcut Skip :
             {TTreeShortcut::SkipOutside, TTreeShortcut::SkipBlackBlocks, TTreeShortcut::SkipBlackBoxes})
            Variants.push_back({std::string(figures::TreeShortcutNames[static_cast<std::size_t>(Reach)].Name) +
                                    " with " + figures::TreeShortcutNames[static_cast<std::size_t>(Skip)].Name,
                                AngleTable.With(Reach).With(Skip)});
    return Variants;
}

// The walk against the plain recursion: the same pixels, the pen where the recursion leaves
// it and the same random seed afterwards, over two presses in a row (so the second starts
// from a seed part way through the sequence), with all shortcuts, with none and with each alone.
struct TWalkCase {
    const char* Name;
    TTreeFields Tree;
    std::int32_t Width = AreaWidth;
    std::int32_t Height = AreaHeight;
};

void PrintTo(const TWalkCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeWalk : public testing::TestWithParam<TWalkCase> {};

TEST_P(TreeWalk, MatchesTheRecursion)
{
    const TWalkCase& Case = GetParam();
    const treecomparison::TRecursion Recursion(Case.Tree, Case.Width, Case.Height, Case.Width, Case.Height, 2);
    for (const auto& Variant : ShortcutVariants())
        EXPECT_TRUE(Recursion.WalkMatches(Variant.Shortcuts)) << Variant.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TreeWalk,
    testing::Values(
        TWalkCase{"initial_values", TTreeFields{}},
        TWalkCase{"age_2", Fields(2, 25, 25, 0, 120)},
        TWalkCase{"age_12_rnd_10", Fields(12, 25, 25, 10, 120)},
        TWalkCase{"age_16_rnd_10", Fields(16, 25, 25, 10, 120)},
        // Every segment drawn, nothing to pass over: most subtrees of six generations are
        // drawn plain, without a check.
        TWalkCase{"age_14_every_segment_drawn_rnd_2", Fields(14, -901590121, 1, 2, 4)},
        // Areas the tree blackens long before its last line, of several shapes: the walk ends
        // there once all it can reach is black.
        TWalkCase{"age_16_rnd_10_blackens_a_small_area", Fields(16, 25, 25, 10, 120), 64, 64},
        TWalkCase{"age_18_rnd_10_blackens_a_flat_area", Fields(18, 25, 25, 10, 120), 321, 8},
        TWalkCase{"age_18_rnd_10_blackens_a_narrow_area", Fields(18, 25, 25, 10, 120), 8, 300},
        TWalkCase{"age_18_rnd_10_blackens_a_wide_area", Fields(18, 25, 25, 10, 120), 330, 20},
        TWalkCase{"age_18_rnd_10_blackens_a_corner", Fields(18, 25, 25, 10, 120), 200, 64},
        TWalkCase{"age_17_rnd_10_wide_angles", Fields(17, 40, 55, 10, 120)},
        TWalkCase{"age_16_rnd_0", Fields(16, 25, 25, 0, 120)},
        TWalkCase{"age_16_rnd_1", Fields(16, 25, 25, 1, 120)},
        TWalkCase{"age_16_rnd_2", Fields(16, 25, 25, 2, 120)},
        TWalkCase{"age_16_rnd_3_tall", Fields(16, 20, 35, 3, 300)},
        TWalkCase{"age_14_rnd_100", Fields(14, 25, 25, 100, 120)},
        TWalkCase{"age_14_rnd_highest", Fields(14, 25, 25, figures::TreeRndMax, 120)},
        TWalkCase{"age_12_highest_height_and_rnd", Fields(12, 25, 25, figures::TreeRndMax, figures::TreeHeightMax)},
        TWalkCase{"age_12_lowest_height_highest_rnd", Fields(12, 33, 17, figures::TreeRndMax, figures::TreeHeightMin)},
        TWalkCase{"age_14_highest_height_rnd_0", Fields(14, 25, 25, 0, figures::TreeHeightMax)},
        TWalkCase{"age_14_lowest_height_rnd_1", Fields(14, 25, 25, 1, figures::TreeHeightMin)},
        TWalkCase{"age_14_height_1000_rnd_0", Fields(14, 25, 25, 0, 1000)},
        TWalkCase{"age_14_straight_up", Fields(14, 0, 0, 1000, 120)},
        TWalkCase{"age_14_flipping_back_and_forth", Fields(14, 180, 180, figures::TreeRndMax, 120)},
        TWalkCase{"age_14_flipping_rnd_0", Fields(14, 180, 180, 0, 120)},
        // Subtrees that meet again at the same place and direction at different depths.
        TWalkCase{"age_16_right_angles_rnd_0_short", Fields(16, 90, 90, 0, 2)},
        TWalkCase{"age_14_right_angles", Fields(14, 90, 270, 3, 120)},
        TWalkCase{"age_12_lowest_and_highest_angles", Fields(12, Int32Min, Int32Max, 5, 120)},
        TWalkCase{"age_12_highest_angles_rnd_1", Fields(12, Int32Max, Int32Max, 1, 120)},
        TWalkCase{"age_13_negative_angles", Fields(13, -25, -40, 10, 120)},
        TWalkCase{"age_13_negative_height_tall_area", Fields(13, 25, 25, 10, -120), 642, 1000},
        TWalkCase{"age_12_one_pixel_area", Fields(12, 25, 25, 10, 120), 1, 1},
        TWalkCase{"age_12_empty_area", Fields(12, 25, 25, 10, 120), 0, 0},
        TWalkCase{"age_12_two_pixel_area", Fields(12, 25, 25, 10, 120), 2, 2},
        TWalkCase{"age_13_narrow_column_area", Fields(13, 25, 25, 10, 120), 3, 1000},
        TWalkCase{"age_13_flat_row_area", Fields(13, 25, 25, 10, 120), 1000, 3},
        TWalkCase{"age_13_odd_area", Fields(13, 25, 25, 10, 120), 641, 479},
        TWalkCase{"age_13_small_area", Fields(13, 25, 25, 10, 120), 100, 50},
        TWalkCase{"age_13_short_area", Fields(13, 25, 25, 10, 120), 642, 400},
        TWalkCase{"age_13_large_area", Fields(13, 25, 25, 20, 120), 1300, 1000},
        // Only the longest-reaching branches get into these areas, so a bound on a subtree's
        // reach that is too short loses pixels.
        TWalkCase{"age_14_jitter_grows_a_zero_trunk_into_a_far_area", Fields(14, 25, 25, 50, 0), 642, 300},
        TWalkCase{"age_10_straight_up_from_a_zero_trunk_to_a_far_strip", Fields(10, 0, 0, 50, 0), 642, 10},
        TWalkCase{"age_10_straight_up_highest_rnd_to_a_far_strip", Fields(10, 0, 0, figures::TreeRndMax, -5), 642, 3},
        TWalkCase{"age_14_jitter_reaching_a_far_strip", Fields(14, 30, 30, 1000, 120), 642, 40},
        TWalkCase{"age_12_long_branches_into_a_far_corner", Fields(12, 60, 45, 100000, 1000), 200, 200},
        // Bundles of nearly parallel lines, passed over where a thin band round a subtree is
        // black: turning one way, the other, hanging down, with long jitter, cut by the area's
        // edges, and turning back on themselves; and a tree whose generations each keep to one
        // direction 127 degrees from the last, followed ahead where its small subtrees lie
        // over black tiles.
        TWalkCase{"age_17_nearly_parallel_rnd_10", Fields(17, 359, 1, 10, 5)},
        TWalkCase{"age_16_nearly_parallel_other_way", Fields(16, 1, 359, 10, 5)},
        TWalkCase{"age_16_nearly_parallel_hanging_rnd_30", Fields(16, 359, 1, 30, -120)},
        TWalkCase{"age_15_nearly_parallel_rnd_1000", Fields(15, 358, 2, 1000, 5)},
        TWalkCase{"age_16_nearly_parallel_small_area", Fields(16, 359, 1, 10, 5), 330, 200},
        TWalkCase{"age_16_straight_up_rnd_10", Fields(16, 0, 0, 10, 5)},
        TWalkCase{"age_16_turning_back_rnd_10", Fields(16, 181, 179, 10, 5)},
        TWalkCase{"age_16_turning_back_hanging_rnd_3", Fields(16, 179, 181, 3, -300)},
        TWalkCase{"age_16_huge_angles_rnd_30", Fields(16, Int32Max, -Int32Max, 30, 120)},
        TWalkCase{"age_15_huge_angles_rnd_100", Fields(15, Int32Max, -Int32Max, 100, 400)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The walk and the recursion on a raster of Width x Height, over some presses in a row.
// Unframed, the command clears no area (so draws no frame): the frame would hide what the
// walk does at the raster's last column and row.
testing::AssertionResult WalkMatchesOnRaster(const TTreeFields& Tree, std::int32_t Width, std::int32_t Height,
                                             int Presses, bool Framed = true)
{
    return treecomparison::WalkMatches(Tree, Width, Height, Framed ? Width : 0, Framed ? Height : 0, Presses);
}

// Small trees whose twigs end a pixel from an unframed raster's last column: a box of a
// subtree that is a pixel short there loses the pixel.
struct TUnframedCase {
    const char* Name;
    TTreeFields Tree;
    std::int32_t Width, Height;
    int Presses;
};

void PrintTo(const TUnframedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeUnframed : public testing::TestWithParam<TUnframedCase> {};

TEST_P(TreeUnframed, DrawsAsTheRecursion)
{
    const TUnframedCase& C = GetParam();
    EXPECT_TRUE(WalkMatchesOnRaster(C.Tree, C.Width, C.Height, C.Presses, false));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TreeUnframed,
    testing::Values(
        // A steep twig (one column across, two rows down) lights its end's column.
        TUnframedCase{"steep_twig_ends_a_column_across", Fields(4, 7, -7, 0, 5), 319, 480, 1},
        // A hanging tree whose longest twigs, at the largest jitter, reach the last column.
        TUnframedCase{"hanging_with_jitter_at_the_fourth_press", Fields(3, -184, 185, 4, -14), 320, 600, 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Areas whose right or lower edge lies on the reach the walk works out for the whole tree, a
// pixel before it and a pixel past it, and whose left or upper part ends there: the subtrees
// at the edge are passed over or drawn exactly as the bound says.
struct TEdgeCase {
    const char* Name;
    TTreeFields Tree;
};

std::ostream& operator<<(std::ostream& Out, const TEdgeCase& C)
{
    return Out << C.Name << " (" << C.Tree << ")";
}

class TreeAreaAtTheReach : public testing::TestWithParam<TEdgeCase> {};

TEST_P(TreeAreaAtTheReach, DrawsAsTheRecursion)
{
    const TTreeFields& Tree = GetParam().Tree;
    const std::int64_t NL = figures::Shrink(Tree.Height);
    const std::int32_t Below = Tree.Age - 1;
    const figures::TGrowth Growth = figures::GrowthOf(Tree.RND);
    std::int64_t RX = figures::Reach(NL, Below, Growth), RY = RX;
    figures::TAngles Angles(literal::Radians(Tree.LeftAngle), literal::Radians(Tree.RightAngle));
    const auto [MostCos, MostSin] = Angles.Spread(Angles.Of(figures::StartAngle), Below);
    if (MostCos < 0.5L)
        RX = figures::ReachAlong(NL, Below, Growth, MostCos);
    if (MostSin < 0.5L)
        RY = figures::ReachAlong(NL, Below, Growth, MostSin);
    const std::int64_t Right = figures::TreeRootX + RX, Bottom = figures::TreeRootY + RY;
    const std::int64_t Left = figures::TreeRootX - RX, Top = figures::TreeRootY - RY;
    for (const std::int64_t D : {-1, 0, 1}) {
        // The last column or row of the area on the bound, and a pixel either side of it.
        for (const auto& [W, H] : {std::pair{Right + 1 + D, Bottom + 2}, std::pair{Right + 2, Bottom + 1 + D},
                                   std::pair{Left + D, Bottom + 2}, std::pair{Right + 2, Top + D}}) {
            if (W < 0 || H < 0 || W > 4000 || H > 4000)
                continue;
            for (const bool Framed : {true, false})
                EXPECT_TRUE(
                    WalkMatchesOnRaster(Tree, static_cast<std::int32_t>(W), static_cast<std::int32_t>(H), 1, Framed))
                    << W << " x " << H << (Framed ? " area" : " raster") << ", reach " << RX << " by " << RY;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TreeAreaAtTheReach,
    testing::Values(TEdgeCase{"straight_up", Fields(8, 0, 0, 0, 40)},
                    TEdgeCase{"straight_up_with_jitter", Fields(8, 0, 0, 3, 20)},
                    TEdgeCase{"hanging_straight_down", Fields(8, 0, 0, 2, -40)},
                    TEdgeCase{"nearly_up", Fields(9, 3, 4, 2, 60)},
                    TEdgeCase{"lying_right", Fields(6, 90, 0, 0, 50)},
                    TEdgeCase{"lying_left_and_right", Fields(7, 90, 90, 2, 40)},
                    TEdgeCase{"turning_back", Fields(8, 180, 180, 0, 60)},
                    TEdgeCase{"initial_fields_deeper", Fields(9, 25, 25, 0, 120)},
                    TEdgeCase{"wide_with_jitter", Fields(8, 40, 55, 10, 80)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every width of raster across a tree, and every height, for trees whose reach along an axis
// is nearly what they reach: wherever the raster's edge cuts them, subtrees and segments that
// end on the edge are drawn.
class TreeEveryArea : public testing::TestWithParam<TEdgeCase> {};

TEST_P(TreeEveryArea, DrawsAsTheRecursion)
{
    const TTreeFields& Tree = GetParam().Tree;
    // Where the tree lights pixels, on an area that holds all of it.
    constexpr std::int32_t Large = 700;
    TRasterCanvas Whole(Large, Large);
    figures::TRandom Random;
    literal::RunTree(Whole, Large, Large, Tree, Random);
    std::int32_t Right = 0, Bottom = 0;
    for (std::int32_t Y = 1; Y < Large - 1; ++Y)
        for (std::int32_t X = 1; X < Large - 1; ++X)
            if (Whole.Pixel(X, Y) == Black) {
                Right = std::max(Right, X);
                Bottom = std::max(Bottom, Y);
            }
    ASSERT_LT(Right, Large - 2);
    ASSERT_LT(Bottom, Large - 2);
    for (std::int32_t Width = figures::TreeRootX - 2; Width <= Right + 3; ++Width)
        ASSERT_TRUE(WalkMatchesOnRaster(Tree, Width, Bottom + 3, 1, false)) << Width << " x " << Bottom + 3;
    for (std::int32_t Height = 0; Height <= Bottom + 3; ++Height)
        ASSERT_TRUE(WalkMatchesOnRaster(Tree, Right + 3, Height, 1, false)) << Right + 3 << " x " << Height;
}

INSTANTIATE_TEST_SUITE_P(Fields, TreeEveryArea,
                         testing::Values(TEdgeCase{"nearly_up_leaning_right", Fields(9, 2, 5, 2, 60)},
                                         TEdgeCase{"straight_up_rnd_0", Fields(8, 0, 0, 0, 60)},
                                         TEdgeCase{"lying_right", Fields(7, 90, 0, 2, 40)},
                                         TEdgeCase{"initial_fields", Fields(8, 25, 25, 3, 120)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Trees whose branches end near the raster's left or upper edge, at every trunk length over a
// range: the edges at column and row 0 are crossed at every offset.
TEST(TreeWalk, MatchesTheRecursionAtEveryOffsetFromTheLeftAndUpperEdges)
{
    for (const TTreeFields& Shape : {Fields(3, 90, 90, 0, 0), Fields(4, 0, 0, 0, 0), Fields(5, 88, 3, 2, 0),
                                     Fields(4, 45, 45, 0, 0)}) {
        for (std::int32_t Height = 250; Height <= 650; ++Height) {
            TTreeFields Tree = Shape;
            Tree.Height = Height;
            ASSERT_TRUE(WalkMatchesOnRaster(Tree, 660, 500, 1, false)) << Tree;
        }
    }
}

// Random fields and areas against the recursion: angles anywhere in 32 bits or near the
// directions that bands and narrow reaches use, RND and Height small and large, several
// presses, areas from none to beyond the tree. The cases come in groups of their own seeds,
// which run side by side; see RandomCases.h for more cases or other seeds.
class TreeWalkRandom : public testing::TestWithParam<int> {};

TEST_P(TreeWalkRandom, MatchesTheRecursionOnRandomFieldsAndAreas)
{
    const std::uint64_t Seed = randomcases::Seed(20261222) + static_cast<std::uint64_t>(GetParam());
    const int Cases = randomcases::Count(320);
    std::mt19937_64 Rng(Seed);
    const auto Int = [&](std::int64_t Lo, std::int64_t Hi) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(Lo, Hi)(Rng));
    };
    const auto Angle = [&]() -> std::int32_t {
        switch (Int(0, 4)) {
        case 0: return Int(Int32Min, Int32Max);
        case 1: return Int(-3, 3);
        case 2: return 180 + Int(-3, 3);
        case 3: return 90 * Int(-4, 4) + Int(-1, 1);
        default: return Int(-60, 60);
        }
    };
    for (int Case = 0; Case < Cases; ++Case) {
        TTreeFields Tree;
        Tree.Age = Int(1, 12);
        Tree.LeftAngle = Angle();
        Tree.RightAngle = Int(0, 2) == 0 ? Tree.LeftAngle : Angle();
        const std::int32_t Rnds[] = {0, 1, 2, Int(3, 12), Int(13, 1000), Int(1001, figures::TreeRndMax)};
        Tree.RND = Rnds[Int(0, 5)];
        const std::int32_t Heights[] = {Int(-5, 5), Int(-200, 200), Int(-3000, 3000), Int(figures::TreeHeightMin, figures::TreeHeightMax)};
        Tree.Height = Heights[Int(0, 3)];
        const std::int32_t Width = Int(0, 2) == 0 ? Int(0, 12) : Int(0, 1000);
        const std::int32_t Height = Int(0, 2) == 0 ? Int(0, 12) : Int(0, 800);
        ASSERT_TRUE(WalkMatchesOnRaster(Tree, Width, Height, Int(1, 3), Int(0, 3) != 0))
            << "case " << Case << " of seed " << Seed << ": " << Tree << " on " << Width << " x " << Height;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, TreeWalkRandom, testing::Range(0, 16));

}  // namespace

namespace {

// A tree stopped part way, by a stop request made from the raster's progress hook after so
// many lines (or before it starts), returns Stopped and leaves the random sequence where the
// whole tree leaves it, on the raster and on a plain canvas: the next tree is the one it
// would be had this one been drawn to the end.
struct TStopCase {
    const char* Name;
    TTreeFields Tree;
    std::uint32_t LinesBeforeStop;  // 0: stopped before it starts
};

void PrintTo(const TStopCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TreeStopped : public testing::TestWithParam<TStopCase> {};

TEST_P(TreeStopped, LeavesTheSequenceAsTheWholeTreeWould)
{
    const TStopCase& Case = GetParam();
    figures::TTreeState Whole;
    TRasterCanvas WholeFirst(AreaWidth, AreaHeight), WholeSecond(AreaWidth, AreaHeight);
    ASSERT_EQ(figures::RunTree(WholeFirst, AreaWidth, AreaHeight, Case.Tree, Whole), figures::TDrawing::Completed);
    const std::uint32_t AfterFirst = Whole.Random.Seed();
    figures::RunTree(WholeSecond, AreaWidth, AreaHeight, Case.Tree, Whole);
    for (const bool OnRaster : {true, false}) {
        SCOPED_TRACE(OnRaster ? "raster" : "segment log");
        figures::TTreeState State;
        std::stop_source Stop;
        if (Case.LinesBeforeStop == 0)
            Stop.request_stop();
        TRasterCanvas Stopped(AreaWidth, AreaHeight);
        Stopped.SetProgressHook([&] { Stop.request_stop(); }, std::max<std::uint32_t>(Case.LinesBeforeStop, 1));
        figures::TSegmentLog Log(&Stopped);
        const figures::TDrawing How =
            OnRaster ? figures::RunTree(Stopped, AreaWidth, AreaHeight, Case.Tree, State, Stop.get_token())
                     : figures::StreamTree(Log, AreaWidth, AreaHeight, Case.Tree, State, Stop.get_token());
        EXPECT_EQ(How, figures::TDrawing::Stopped);
        EXPECT_FALSE(pixels::Same(Stopped, WholeFirst)) << "the tree was drawn whole";
        EXPECT_EQ(State.Random.Seed(), AfterFirst);
        TRasterCanvas Next(AreaWidth, AreaHeight);
        EXPECT_EQ(figures::RunTree(Next, AreaWidth, AreaHeight, Case.Tree, State), figures::TDrawing::Completed);
        EXPECT_TRUE(pixels::Same(Next, WholeSecond));
        EXPECT_EQ(State.Random.Seed(), Whole.Random.Seed());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeStopped,
                         testing::Values(TStopCase{"before_it_starts", Fields(14, 25, 25, 10, 120), 0},
                                         TStopCase{"after_a_line", Fields(14, 25, 25, 10, 120), 1},
                                         TStopCase{"part_way", Fields(16, 25, 25, 10, 120), 3000},
                                         TStopCase{"part_way_rnd_0", Fields(16, 30, 20, 0, 120), 500},
                                         TStopCase{"part_way_stamping_shapes", Fields(18, 25, 25, 0, 120), 1500},
                                         TStopCase{"folded_part_way", Fields(16, 359, 1, 3, 5), 2000}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A tree that stops at its check of Age and RND draws no random number, stop or no stop.
TEST(Tree, AStoppedRefusedTreeDrawsNoRandomNumber)
{
    std::stop_source Stop;
    Stop.request_stop();
    for (const TTreeFields& Tree : {Fields(0, 25, 25, 10, 120), Fields(5, 25, 25, -1, 120)}) {
        figures::TTreeState State;
        TRasterCanvas Canvas(AreaWidth, AreaHeight);
        figures::RunTree(Canvas, AreaWidth, AreaHeight, Tree, State, Stop.get_token());
        EXPECT_EQ(State.Random.Seed(), 0u);
    }
}

}  // namespace
