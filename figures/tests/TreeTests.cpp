#include "LiteralTree.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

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
    figures::ResetRandom();
    figures::TSegmentLog Log;
    figures::RunTree(Log, AreaWidth, AreaHeight, Tree);
    return Log.Segments();
}

std::vector<TSegment> LiteralSegmentsOf(const TTreeFields& Tree)
{
    figures::ResetRandom();
    figures::TSegmentLog Log;
    literal::RunTree(Log, AreaWidth, AreaHeight, Tree);
    return Log.Segments();
}

std::vector<std::uint32_t> PixelsOf(const TRasterCanvas& Canvas)
{
    return {Canvas.Bits(), Canvas.Bits() + std::size_t(Canvas.Width()) * std::size_t(Canvas.Height())};
}

// What a cleared area looks like: white inside a one-pixel black frame.
std::vector<std::uint32_t> ClearedArea(std::int32_t Width, std::int32_t Height)
{
    TRasterCanvas Canvas(Width, Height, 0x123456);
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    return PixelsOf(Canvas);
}

struct TSegmentCase {
    const char* Name;
    TTreeFields Tree;
    std::vector<TSegment> Expected;
};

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

class TreeRandomDraws : public testing::TestWithParam<TDrawCountCase> {};

// Two numbers in every call above the last generation, on every canvas, whatever the walk
// passes over, and also when RND is 0.
TEST_P(TreeRandomDraws, TwoInEveryCallAboveTheLastGeneration)
{
    const TDrawCountCase& Case = GetParam();
    figures::TRandom Expected;
    Expected.Skip((std::uint64_t{2} << (Case.Tree.Age - 1)) - 2);

    figures::ResetRandom();
    TRasterCanvas Raster(Case.Width, Case.Height);
    figures::RunTree(Raster, Case.Width, Case.Height, Case.Tree);
    EXPECT_EQ(figures::ProcessRandom().Seed(), Expected.Seed()) << "raster";

    figures::ResetRandom();
    figures::TSegmentLog Log;
    figures::RunTree(Log, Case.Width, Case.Height, Case.Tree);
    EXPECT_EQ(figures::ProcessRandom().Seed(), Expected.Seed()) << "segment log";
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
    figures::ResetRandom();
    figures::RunTree(First, AreaWidth, AreaHeight, Tree);
    figures::RunTree(Second, AreaWidth, AreaHeight, Tree);
    figures::ResetRandom();
    figures::RunTree(Again, AreaWidth, AreaHeight, Tree);
    EXPECT_NE(PixelsOf(First), PixelsOf(Second));
    EXPECT_EQ(PixelsOf(First), PixelsOf(Again));
}

struct TClearedCase {
    const char* Name;
    TTreeFields Tree;
};

class TreeOnlyClears : public testing::TestWithParam<TClearedCase> {};

TEST_P(TreeOnlyClears, LeavesTheClearedArea)
{
    figures::ResetRandom();
    TRasterCanvas Canvas(AreaWidth, AreaHeight, 0x123456);
    figures::RunTree(Canvas, AreaWidth, AreaHeight, GetParam().Tree);
    EXPECT_EQ(PixelsOf(Canvas), ClearedArea(AreaWidth, AreaHeight));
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
        figures::ResetRandom();
        TRasterCanvas Canvas(AreaWidth, AreaHeight);
        figures::RunTree(Canvas, AreaWidth, AreaHeight, Tree);
        EXPECT_EQ(figures::ProcessRandom().Seed(), 0u);
    }
}

TEST(Tree, RootIsCutOffInAShortArea)
{
    constexpr std::int32_t Short = 400;
    figures::ResetRandom();
    TRasterCanvas Canvas(AreaWidth, Short);
    figures::RunTree(Canvas, AreaWidth, Short, TTreeFields{});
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

class TreeOutOfRange : public testing::TestWithParam<TRangeCase> {};

TEST_P(TreeOutOfRange, ThrowsNamingTheRangeBeforeDrawing)
{
    const TRangeCase& Case = GetParam();
    figures::ResetRandom();
    TRasterCanvas Canvas(20, 10, 0x123456);
    const std::vector<std::uint32_t> Before = PixelsOf(Canvas);
    try {
        figures::RunTree(Canvas, 20, 10, Case.Tree);
        FAIL() << "no exception";
    } catch (const std::out_of_range& Error) {
        EXPECT_NE(std::string(Error.what()).find(Case.Range), std::string::npos) << Error.what();
    }
    EXPECT_EQ(PixelsOf(Canvas), Before);
    EXPECT_EQ(figures::ProcessRandom().Seed(), 0u);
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
// alone on top of it, so that one cannot hide another's fault. The narrower reach along an
// axis only sharpens the skips that use a subtree's box, so it also goes with each of those.
struct TShortcutVariant {
    std::string Name;
    figures::TTreeShortcuts Shortcuts;
};

std::vector<TShortcutVariant> ShortcutVariants()
{
    using figures::TTreeShortcuts;
    const std::pair<const char*, bool TTreeShortcuts::*> Switches[] = {
        {"outside", &TTreeShortcuts::SkipOutside},         {"empty", &TTreeShortcuts::SkipEmpty},
        {"reach along axes", &TTreeShortcuts::ReachAlongAxes}, {"repeats", &TTreeShortcuts::SkipRepeats},
        {"black blocks", &TTreeShortcuts::SkipBlackBlocks}, {"black boxes", &TTreeShortcuts::SkipBlackBoxes},
        {"black bands", &TTreeShortcuts::SkipBlackBands},   {"look ahead", &TTreeShortcuts::LookAhead},
        {"black lines", &TTreeShortcuts::SkipBlackLines},   {"branch first", &TTreeShortcuts::BranchFirst},
    };
    TTreeShortcuts AngleTable = TTreeShortcuts::None();
    AngleTable.CacheAngles = true;
    std::vector<TShortcutVariant> Variants{{"all shortcuts", {}}, {"nothing", TTreeShortcuts::None()},
                                           {"angle table only", AngleTable}};
    for (const auto& [Name, Switch] : Switches) {
        TTreeShortcuts Alone = AngleTable;
        Alone.*Switch = true;
        Variants.push_back({std::string(Name) + " only", Alone});
    }
    const std::pair<const char*, bool TTreeShortcuts::*> Sharpened[] = {
        {"outside", &TTreeShortcuts::SkipOutside},
        {"black blocks", &TTreeShortcuts::SkipBlackBlocks},
        {"black boxes", &TTreeShortcuts::SkipBlackBoxes},
    };
    for (const auto& [Name, Switch] : Sharpened) {
        TTreeShortcuts Pair = AngleTable;
        Pair.ReachAlongAxes = true;
        Pair.*Switch = true;
        Variants.push_back({std::string("reach along axes with ") + Name, Pair});
    }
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

class TreeWalk : public testing::TestWithParam<TWalkCase> {};

TEST_P(TreeWalk, MatchesTheRecursion)
{
    const TWalkCase& Case = GetParam();
    struct TRun {
        std::vector<std::uint32_t> Pixels;
        std::int32_t PenX, PenY;
        std::uint32_t Seed;
    };
    std::vector<TRun> Expected;
    figures::ResetRandom();
    for (int Press = 0; Press < 2; ++Press) {
        TRasterCanvas Canvas(Case.Width, Case.Height, 0x123456);
        literal::RunTree(Canvas, Case.Width, Case.Height, Case.Tree);
        Expected.push_back({PixelsOf(Canvas), Canvas.PenX(), Canvas.PenY(), figures::ProcessRandom().Seed()});
    }
    for (const auto& Variant : ShortcutVariants()) {
        figures::ResetRandom();
        for (int Press = 0; Press < 2; ++Press) {
            TRasterCanvas Canvas(Case.Width, Case.Height, 0x123456);
            figures::RunTree(Canvas, Case.Width, Case.Height, Case.Tree, Variant.Shortcuts);
            const TRun& Want = Expected[static_cast<std::size_t>(Press)];
            EXPECT_TRUE(PixelsOf(Canvas) == Want.Pixels) << Variant.Name << ", press " << Press + 1;
            EXPECT_EQ(Canvas.PenX(), Want.PenX) << Variant.Name << ", press " << Press + 1;
            EXPECT_EQ(Canvas.PenY(), Want.PenY) << Variant.Name << ", press " << Press + 1;
            EXPECT_EQ(figures::ProcessRandom().Seed(), Want.Seed) << Variant.Name << ", press " << Press + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TreeWalk,
    testing::Values(
        TWalkCase{"initial_values", TTreeFields{}},
        TWalkCase{"age_2", Fields(2, 25, 25, 0, 120)},
        TWalkCase{"age_12_rnd_10", Fields(12, 25, 25, 10, 120)},
        TWalkCase{"age_16_rnd_10", Fields(16, 25, 25, 10, 120)},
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

}  // namespace
