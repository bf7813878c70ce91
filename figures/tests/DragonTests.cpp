#include "LiteralDragon.h"
#include "Pixels.h"
#include "RandomCases.h"
#include "figures/DragonBounds.h"
#include "figures/Dragon.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <climits>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using figures::TDragonShortcuts;
using figures::TRasterCanvas;
using figures::TSegment;

constexpr figures::TColor Sentinel = 0x00FF00;

std::vector<TSegment> Segments(std::int32_t Age)
{
    figures::TSegmentLog Log;
    figures::StreamDragon(Log, 642, 480, Age);
    return Log.Segments();
}

// --- The figure's own cases ---------------------------------------------------------------

struct TSegmentCase {
    const char* Name;
    std::int32_t Age;
    std::vector<TSegment> Expected;
};

void PrintTo(const TSegmentCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DragonSegmentTest : public testing::TestWithParam<TSegmentCase> {};

TEST_P(DragonSegmentTest, DrawsTheseSegmentsInThisOrder)
{
    EXPECT_EQ(Segments(GetParam().Age), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dragon, DragonSegmentTest,
    testing::Values(TSegmentCase{"AgeOneIsTheFirstSegment", 1, {{145, 160, 560, 160}}},
                    // The corner (352.5, 367.5) rounds to even in both coordinates.
                    TSegmentCase{"AgeTwoFoldsDownToACornerRoundedToEven", 2, {{145, 160, 352, 368}, {560, 160, 352, 368}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// On a canvas that is not a raster every segment is handed over, in the recursion's
// order, with the recursion's rounded ends.
class DragonOrderTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(DragonOrderTest, HandsOverTheRecursionsSegmentsInItsOrder)
{
    const std::int32_t Age = GetParam();
    figures::TSegmentLog Walked, Recursed;
    figures::StreamDragon(Walked, 642, 480, Age);
    literal::RunDragon(Recursed, 642, 480, Age);
    ASSERT_EQ(Recursed.Segments().size(), std::size_t{1} << (Age - 1));
    EXPECT_EQ(Walked.Segments(), Recursed.Segments());
}

INSTANTIATE_TEST_SUITE_P(Ages, DragonOrderTest, testing::Range(1, 22));

// The lines the raster counts for its progress hook, one look at every line.
std::size_t LinesDrawn(TRasterCanvas& Canvas, std::int32_t Age)
{
    std::size_t Lines = 0;
    Canvas.SetProgressHook([&] { ++Lines; }, 1);
    figures::RunDragon(Canvas, Canvas.Width(), Canvas.Height(), Age);
    Canvas.SetProgressHook(nullptr, 1);
    return Lines;
}

// The raster is final, so whatever a caller holds as a raster gets the shortcuts (deep
// figures would take minutes without them), and still the recursion's pixels.
TEST(Dragon, TheRasterTakesTheShortcuts)
{
    const std::int32_t Age = 18;
    static_assert(std::is_final_v<TRasterCanvas>);
    TRasterCanvas Walked(642, 480), Recursed(642, 480);
    const std::size_t Lines = LinesDrawn(Walked, Age);
    literal::RunDragon(Recursed, 642, 480, Age);
    EXPECT_LT(Lines, std::size_t{1} << (Age - 2));
    EXPECT_TRUE(pixels::Same(Walked, Recursed));
}

// The progress hook (the window's look for a frame) is called after every so many lines the
// walk draws, its lines of one step too, however they are counted: at a depth whose segments
// are all shorter than a pixel, each drawn line lights one pixel at most, so there are at
// least as many looks as black pixels inside the frame.
TEST(Dragon, TheProgressHookCountsEveryLineTheWalkDraws)
{
    std::size_t EveryLine = 0, EverySeventh = 0;
    TRasterCanvas Counted(642, 480);
    Counted.SetProgressHook([&] { ++EveryLine; }, 1);
    figures::RunDragon(Counted, 642, 480, 18);
    TRasterCanvas Seventh(642, 480);
    Seventh.SetProgressHook([&] { ++EverySeventh; }, 7);
    figures::RunDragon(Seventh, 642, 480, 18);
    EXPECT_EQ(EverySeventh, EveryLine / 7);

    TRasterCanvas Deep(642, 480);
    const std::size_t DeepLines = LinesDrawn(Deep, 24);
    std::size_t Inside = 0;
    for (std::int32_t Y = 1; Y < 479; ++Y)
        for (std::int32_t X = 1; X < 641; ++X)
            Inside += Deep.Pixel(X, Y) == figures::BlackPixel;
    EXPECT_GT(Inside, 0u);
    EXPECT_GE(DeepLines, Inside) << "the lines of one step are not counted";
}

TEST(Dragon, ANonPositiveAgeOnlyClears)
{
    for (std::int32_t Age : {0, -1, INT_MIN}) {
        // Drawn over an Age 1 figure, as stepping the field down from 1 does.
        TRasterCanvas Canvas(700, 500, Sentinel);
        figures::RunDragon(Canvas, 700, 500, 1);
        figures::TSegmentLog Log(&Canvas);
        figures::StreamDragon(Log, 700, 500, Age);
        EXPECT_TRUE(Log.Segments().empty()) << "Age " << Age;
        TRasterCanvas Expected(700, 500, Sentinel);
        Expected.Rectangle(0, 0, 700, 500);
        EXPECT_TRUE(pixels::Same(Canvas, Expected)) << "Age " << Age;
    }
}

// --- Refused depths -------------------------------------------------------------------------

struct TRefusedCase {
    const char* Name;
    std::int32_t Age;
};

void PrintTo(const TRefusedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DragonRefusedAgeTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(DragonRefusedAgeTest, ThrowsNamingTheBoundAndDrawsNothing)
{
    TRasterCanvas Canvas(642, 480, Sentinel);
    try {
        figures::RunDragon(Canvas, 642, 480, GetParam().Age);
        FAIL() << "no exception";
    } catch (const std::out_of_range& Error) {
        EXPECT_NE(std::string(Error.what()).find(std::to_string(figures::DragonAgeMax)), std::string::npos)
            << Error.what();
    }
    EXPECT_TRUE(pixels::Same(Canvas, TRasterCanvas(642, 480, Sentinel)));
}

INSTANTIATE_TEST_SUITE_P(Dragon, DragonRefusedAgeTest,
                         testing::Values(TRefusedCase{"JustAboveTheBound", figures::DragonAgeMax + 1},
                                         TRefusedCase{"Largest32BitAge", INT_MAX}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Dragon, DrawingBelowDepthOneIsRefused)
{
    TRasterCanvas Canvas(10, 10);
    EXPECT_THROW(figures::DrawDragon(Canvas, 0), std::out_of_range);
    EXPECT_THROW(figures::DrawDragon(Canvas, INT_MIN), std::out_of_range);
}

// --- Shortcuts against the recursion --------------------------------------------------------

struct TShortcutSet {
    const char* Name;
    TDragonShortcuts Shortcuts;
};

// Each shortcut alone, so that one cannot hide another's fault, then all together.
const TShortcutSet ShortcutSets[] = {
    {"none", {false, false, false, false}},
    {"outside only", {true, false, false, false}},
    {"within one pixel only", {false, true, false, false}},
    {"over black only", {false, false, true, false}},
    {"over black, with the sides of edges at every Age", {false, false, true, true, 0}},
    {"all", {}},
    {"all, the sides of edges at every Age", {true, true, true, true, 0}},
};

struct TAreaCase {
    const char* Name;
    std::int32_t Width, Height;  // the raster
    std::int32_t AreaWidth, AreaHeight;  // the area the command clears
    std::vector<std::int32_t> Ages;
};

void PrintTo(const TAreaCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::vector<std::int32_t> AgesUpTo(std::int32_t Last)
{
    std::vector<std::int32_t> Ages;
    for (std::int32_t Age = 1; Age <= Last; ++Age)
        Ages.push_back(Age);
    return Ages;
}

class DragonShortcutTest : public testing::TestWithParam<TAreaCase> {};

TEST_P(DragonShortcutTest, LightsTheRecursionsPixelsAndLeavesItsPen)
{
    const TAreaCase& Case = GetParam();
    for (const std::int32_t Age : Case.Ages) {
        TRasterCanvas Recursed(Case.Width, Case.Height, Sentinel);
        literal::RunDragon(Recursed, Case.AreaWidth, Case.AreaHeight, Age);
        for (const TShortcutSet& Set : ShortcutSets) {
            SCOPED_TRACE("Age " + std::to_string(Age) + ", shortcuts: " + Set.Name);
            TRasterCanvas Walked(Case.Width, Case.Height, Sentinel);
            Walked.Brush.Color = figures::clWhite;
            Walked.Rectangle(0, 0, Case.AreaWidth, Case.AreaHeight);
            figures::DrawDragon(Walked, Age, {}, Set.Shortcuts);
            EXPECT_TRUE(pixels::Same(Walked, Recursed));
            EXPECT_EQ(Walked.PenX(), Recursed.PenX());
            EXPECT_EQ(Walked.PenY(), Recursed.PenY());
        }
    }
}

// The figure's lit pixels span x 7..629 and y 22..437 at depth (measured over Ages 1 to 24 on
// a raster holding all of it). Areas that end a pixel short of, on
// and past the first segment's ends and corner cut the curve where sub-curves straddle the edge.
INSTANTIATE_TEST_SUITE_P(
    Areas, DragonShortcutTest,
    testing::Values(TAreaCase{"DrawingArea642x480", 642, 480, 642, 480, AgesUpTo(21)},
                    TAreaCase{"LargerThanTheFigure", 760, 530, 760, 530, {5, 12, 19}},
                    TAreaCase{"CutAtTheFirstCorner353x369", 353, 369, 353, 369, AgesUpTo(19)},
                    TAreaCase{"CutJustBeforeTheCorner352x368", 352, 368, 352, 368, {2, 3, 9, 14, 18}},
                    TAreaCase{"CutThroughTheStart146x161", 146, 161, 146, 161, {1, 2, 7, 13, 18}},
                    TAreaCase{"CutThroughTheEnd561x161", 561, 161, 561, 161, {1, 2, 8, 15, 19}},
                    TAreaCase{"OddNarrowStrip97x451", 97, 451, 97, 451, {6, 11, 17, 20}},
                    TAreaCase{"OddWideStrip641x37", 641, 37, 641, 37, {6, 11, 17, 20}},
                    TAreaCase{"OddOffsets401x263", 401, 263, 401, 263, AgesUpTo(20)},
                    TAreaCase{"ClearedAreaSmallerThanRaster", 642, 480, 333, 211, {4, 13, 20}},
                    TAreaCase{"OnePixel", 1, 1, 1, 1, {1, 10}},
                    TAreaCase{"EmptyRaster", 0, 0, 0, 0, {1, 10}},
                    TAreaCase{"DeepOnTheDrawingArea", 642, 480, 642, 480, {22, 23}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Areas whose right or lower edge lies on the box the walk works out for the whole curve and
// for its first sub-curves, a pixel before it and a pixel past it.
TEST(Dragon, AreasAtTheBoxesOfTheFirstSubCurvesLightTheRecursionsPixels)
{
    constexpr std::int32_t Age = 15;
    struct TSub {
        double Mx, My;
        std::int32_t Level;
        std::uint32_t Octant;
    };
    // The whole curve, its first half (145, 160)-(352.5, 367.5) at 45 degrees, and that half's
    // second half (352.5, 367.5)-(145, 367.5) at 180 degrees, as the walk meets them.
    const TSub Subs[] = {{352.5, 160, 1, 0}, {248.75, 263.75, 2, 1}, {248.75, 367.5, 3, 4}};
    for (const TSub& Sub : Subs) {
        const figures::TPixelBox Box =
            figures::SubCurveBox(Sub.Mx, Sub.My, figures::DragonLength(Sub.Level), figures::DragonExtents()[Sub.Octant]);
        for (const std::int64_t D : {-1, 0, 1})
            for (const auto& [W, H] : {std::pair{Box.Right + 1 + D, Box.Bottom + 2}, std::pair{Box.Right + 2, Box.Bottom + 1 + D},
                                       std::pair{Box.Left + D, Box.Bottom + 2}, std::pair{Box.Right + 2, Box.Top + D}}) {
                if (W < 0 || H < 0)
                    continue;
                const auto Width = static_cast<std::int32_t>(W), Height = static_cast<std::int32_t>(H);
                // Framed by the cleared area, and with no area cleared, as on a larger raster.
                for (const bool Framed : {true, false}) {
                    TRasterCanvas Walked(Width, Height, Sentinel), Recursed(Width, Height, Sentinel);
                    figures::RunDragon(Walked, Framed ? Width : 0, Framed ? Height : 0, Age);
                    literal::RunDragon(Recursed, Framed ? Width : 0, Framed ? Height : 0, Age);
                    EXPECT_TRUE(pixels::Same(Walked, Recursed)) << "level " << Sub.Level << ", " << W << " x " << H;
                    EXPECT_EQ(Walked.PenX(), Recursed.PenX());
                    EXPECT_EQ(Walked.PenY(), Recursed.PenY());
                }
            }
    }
}

// Every eleventh width of raster across the curve, and height, at a depth whose sub-curves
// have boxes tight to a pixel: wherever the raster's edge cuts the curve, sub-curves whose box
// ends on the edge, a pixel inside it or a pixel past it are passed over or drawn as the box
// says.
TEST(Dragon, RastersCuttingTheCurveAnywhereGetTheRecursionsPixels)
{
    constexpr std::int32_t Age = 17;
    for (const bool Across : {true, false})
        for (std::int32_t Size = 0; Size <= (Across ? 660 : 420); Size += 11) {
            const std::int32_t Width = Across ? Size : 660, Height = Across ? 420 : Size;
            // No area cleared: its frame would hide what the walk does at the last column and row.
            TRasterCanvas Walked(Width, Height), Recursed(Width, Height);
            figures::RunDragon(Walked, 0, 0, Age);
            literal::RunDragon(Recursed, 0, 0, Age);
            ASSERT_TRUE(pixels::Same(Walked, Recursed)) << Width << " x " << Height;
        }
}

// Random depths, areas and sets of shortcuts against the recursion. See RandomCases.h for more
// cases or another seed.
TEST(Dragon, MatchesTheRecursionOnRandomDepthsAndAreas)
{
    const std::uint64_t Seed = randomcases::Seed(20261222);
    const int Cases = randomcases::Count(300);
    std::mt19937_64 Rng(Seed);
    const auto Int = [&](std::int32_t Lo, std::int32_t Hi) { return std::uniform_int_distribution<std::int32_t>(Lo, Hi)(Rng); };
    for (int Case = 0; Case < Cases; ++Case) {
        const std::int32_t Age = Int(1, 16);
        const std::int32_t Width = Int(0, 3) == 0 ? Int(0, 40) : Int(0, 800);
        const std::int32_t Height = Int(0, 3) == 0 ? Int(0, 40) : Int(0, 600);
        const TDragonShortcuts Shortcuts{Int(0, 3) != 0, Int(0, 3) != 0, Int(0, 3) != 0, Int(0, 3) != 0, Int(0, 1) * 38};
        TRasterCanvas Recursed(Width, Height, Sentinel), Walked(Width, Height, Sentinel);
        literal::RunDragon(Recursed, Width, Height, Age);
        Walked.Brush.Color = figures::clWhite;
        Walked.Rectangle(0, 0, Width, Height);
        figures::DrawDragon(Walked, Age, {}, Shortcuts);
        ASSERT_TRUE(pixels::Same(Walked, Recursed))
            << "case " << Case << " of seed " << Seed << ": Age " << Age << " on " << Width << " x " << Height
            << ", shortcuts " << Shortcuts.SkipOutside << Shortcuts.SkipWithinOnePixel << Shortcuts.SkipOverBlack
            << Shortcuts.SkipBySides;
        ASSERT_EQ(Walked.PenX(), Recursed.PenX());
        ASSERT_EQ(Walked.PenY(), Recursed.PenY());
    }
}

// The count of segments for the progress of --segments, at every Age a 32-bit field holds:
// exact while it fits 64 bits, then held at the largest, never wrapped.
TEST(Dragon, SegmentsOfDragonCountsAtEveryAgeWithoutOverflow)
{
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    const std::pair<std::int32_t, std::uint64_t> Cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {33, std::uint64_t{1} << 32},
        {53, std::uint64_t{1} << 52}, {64, std::uint64_t{1} << 63}, {65, Most}, {100, Most}, {1000, Most},
        {std::numeric_limits<std::int32_t>::max(), Most}};
    for (const auto& [Age, Segments] : Cases)
        EXPECT_EQ(figures::SegmentsOfDragon(Age), Segments) << "Age " << Age;
}

}  // namespace

namespace {

// A dragon stopped part way (from the progress hook after so many lines, or before it starts)
// returns Stopped with the picture short of the whole, on the raster and on a plain canvas.
TEST(Dragon, AStoppedDrawingSaysSoAndIsShortOfTheWhole)
{
    constexpr std::int32_t Age = 20;
    TRasterCanvas Whole(642, 480);
    ASSERT_EQ(figures::RunDragon(Whole, 642, 480, Age), figures::TDrawing::Completed);
    for (const std::uint32_t Lines : {0u, 1u, 5000u})
        for (const bool OnRaster : {true, false}) {
            SCOPED_TRACE(std::to_string(Lines) + " lines, " + (OnRaster ? "raster" : "segment log"));
            std::stop_source Stop;
            if (Lines == 0)
                Stop.request_stop();
            TRasterCanvas Stopped(642, 480);
            Stopped.SetProgressHook([&] { Stop.request_stop(); }, std::max(Lines, 1u));
            figures::TSegmentLog Log(&Stopped);
            const figures::TDrawing How = OnRaster ? figures::RunDragon(Stopped, 642, 480, Age, Stop.get_token())
                                                   : figures::StreamDragon(Log, 642, 480, Age, Stop.get_token());
            EXPECT_EQ(How, figures::TDrawing::Stopped);
            EXPECT_FALSE(pixels::Same(Stopped, Whole));
            if (!OnRaster) {
                EXPECT_LT(Log.Segments().size(), std::size_t{1} << (Age - 1));
            }
        }
}

}  // namespace
