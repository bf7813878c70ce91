/*
 * Checks the raster canvas pixel by pixel: lines against hand-written pixel sets and a brute-force
 * oracle, rectangles against small text pictures, then the buffer's reuse on Reset and the line
 * count behind the progress hook. The parameterised checks take their rows from case tables whose
 * Name becomes the test's name. Where stray pixels matter the canvas starts in a sentinel colour,
 * so a missing pixel and an extra one both show. No canvas outlives its case or trial.
 */
#include "ReferenceLine.h"
#include "figures/Raster.h"
#include "figures/RasterLines.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using figures::TRasterCanvas;
using TPixels = std::set<std::pair<int, int>>;

constexpr figures::TColor Sentinel = 0x123456;
// Canvas.Pixel returns the buffer's own layout, not a TColor, so colours go through PixelOf before
// they are compared.
constexpr std::uint32_t Black = figures::PixelOf(figures::clBlack);

TPixels BlackPixels(const TRasterCanvas& Canvas)
{
    TPixels Result;
    for (int Y = 0; Y < Canvas.Height(); ++Y)
        for (int X = 0; X < Canvas.Width(); ++X)
            if (Canvas.Pixel(X, Y) == Black)
                Result.insert({X, Y});
    return Result;
}

// Draws with the canvas's default pen, which must be black for BlackPixels to find the line. The
// end points may lie outside the canvas; only pixels inside it are returned.
TPixels Line(int Width, int Height, int X0, int Y0, int X1, int Y1)
{
    TRasterCanvas Canvas(Width, Height, Sentinel);
    Canvas.MoveTo(X0, Y0);
    Canvas.LineTo(X1, Y1);
    return BlackPixels(Canvas);
}

// Expected holds the start pixel and leaves out the end pixel (X1, Y1), so a line of zero length
// expects an empty set.
struct TLineCase {
    const char* Name;
    int X0, Y0, X1, Y1;
    TPixels Expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failure would print the case as raw bytes.
void PrintTo(const TLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class LineTest : public testing::TestWithParam<TLineCase> {};

TEST_P(LineTest, LightsThePixelsOfTheConvention)
{
    const TLineCase& C = GetParam();
    EXPECT_EQ(Line(12, 12, C.X0, C.Y0, C.X1, C.Y1), C.Expected);
}

// The tie slopes run in all four directions, because a tie must go to the smaller coordinate
// whichever way the line is drawn. From (0, 4) to (2, 0), the ideal x at y = 3 is 0.5 and goes to
// 0; at y = 1 it is 1.5 and goes to 1.
INSTANTIATE_TEST_SUITE_P(
    Octants, LineTest,
    testing::Values(
        TLineCase{"horizontal_right", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        TLineCase{"horizontal_left", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        TLineCase{"vertical_down", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
        TLineCase{"vertical_up", 4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
        // Slope 1/2: the line crosses halfway between rows at x = 1 and 3; the upper pixel wins.
        TLineCase{"flat_down_right_ties_up", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        TLineCase{"flat_up_left_ties_up", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        TLineCase{"flat_up_right_ties_up", 0, 4, 4, 2, {{0, 4}, {1, 3}, {2, 3}, {3, 2}}},
        TLineCase{"flat_down_left_ties_up", 4, 2, 0, 4, {{4, 2}, {3, 2}, {2, 3}, {1, 3}}},
        // Slope 2: halfway between columns at y = 1 and 3; the left pixel wins.
        TLineCase{"steep_down_right_ties_left", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        TLineCase{"steep_up_left_ties_left", 2, 4, 0, 0, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        TLineCase{"steep_down_left_ties_left", 2, 0, 0, 4, {{2, 0}, {1, 1}, {1, 2}, {0, 3}}},
        TLineCase{"steep_up_right_ties_left", 0, 4, 2, 0, {{0, 4}, {0, 3}, {1, 2}, {1, 1}}},
        TLineCase{"diagonal_down_right", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        TLineCase{"diagonal_up_right", 1, 4, 4, 1, {{1, 4}, {2, 3}, {3, 2}}},
        TLineCase{"diagonal_up_left", 4, 4, 1, 1, {{4, 4}, {3, 3}, {2, 2}}},
        TLineCase{"shallow_no_tie", 0, 0, 6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}}},
        TLineCase{"one_pixel_flat", 5, 5, 6, 5, {{5, 5}}},
        TLineCase{"one_pixel_steep", 5, 5, 5, 4, {{5, 5}}},
        TLineCase{"one_pixel_diagonal", 5, 5, 4, 6, {{5, 5}}},
        TLineCase{"zero_length", 5, 5, 5, 5, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The first line lights (1, 1) and (2, 1), the tie at y = 1.5 going up, and leaves out (3, 2).
// That pixel is lit only because the second line starts at the pen's new place.
TEST(Line, MovesThePenToItsEnd)
{
    TRasterCanvas Canvas(4, 4);
    Canvas.MoveTo(1, 1);
    Canvas.LineTo(3, 2);
    EXPECT_EQ(std::make_pair(Canvas.PenX(), Canvas.PenY()), std::make_pair(3, 2));
    Canvas.LineTo(3, 0);
    EXPECT_EQ(BlackPixels(Canvas), (TPixels{{1, 1}, {2, 1}, {3, 2}, {3, 1}}));
}

// Random lines, near and far, against the brute-force convention on a small buffer that a
// sentinel colour fills: a stray or missing pixel, or a write outside the buffer, shows.
struct TClipCase {
    const char* Name;
    int Width, Height;
    std::int64_t Reach;  // end points are drawn from [-Reach, Reach + size]
};

void PrintTo(const TClipCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ClipTest : public testing::TestWithParam<TClipCase> {};

TEST_P(ClipTest, ClippedLineEqualsTheUnclippedLineCropped)
{
    const TClipCase& C = GetParam();
    std::mt19937_64 Rng(20261222);
    auto Coordinate = [&](int Size) {
        // Reach is cut to 32 bits before Size is added, since INT64_MAX + Size would overflow.
        // Both limits are inclusive: Reach 0 and Size 9 pick from 0 to 9, one past the last
        // column.
        const std::int64_t Reach = std::min<std::int64_t>(C.Reach, INT32_MAX);
        std::uniform_int_distribution<std::int64_t> Pick(std::max<std::int64_t>(-Reach, INT32_MIN),
                                                         std::min<std::int64_t>(Reach + Size, INT32_MAX));
        return static_cast<std::int32_t>(Pick(Rng));
    };
    for (int Trial = 0; Trial < 400; ++Trial) {
        const std::int32_t X0 = Coordinate(C.Width), Y0 = Coordinate(C.Height);
        const std::int32_t X1 = Coordinate(C.Width), Y1 = Coordinate(C.Height);
        TRasterCanvas Canvas(C.Width, C.Height, Sentinel);
        Canvas.MoveTo(X0, Y0);
        Canvas.LineTo(X1, Y1);
        // The oracle's mask is row-major, hence Y * Width + X below. It walks only the buffer's
        // own rows or columns, so even the longest lines cost it no more.
        const std::vector<bool> Expected = reference::LinePixels(C.Width, C.Height, X0, Y0, X1, Y1);
        for (int Y = 0; Y < C.Height; ++Y)
            for (int X = 0; X < C.Width; ++X)
                ASSERT_EQ(Canvas.Pixel(X, Y), Expected[Y * C.Width + X] ? Black : figures::PixelOf(Sentinel))
                    << "line (" << X0 << ", " << Y0 << ")-(" << X1 << ", " << Y1 << ") at " << X << ", " << Y;
    }
}

// With Reach 0 the ends stay on the buffer or one past it; with INT64_MAX they span almost the
// whole 32-bit range. The thin buffers leave a line hardly any room between entering and leaving.
INSTANTIATE_TEST_SUITE_P(Reaches, ClipTest,
                         testing::Values(TClipCase{"inside", 9, 7, 0}, TClipCase{"near", 9, 7, 12},
                                         TClipCase{"far", 13, 5, 100000}, TClipCase{"extremes", 7, 11, INT64_MAX},
                                         TClipCase{"one_column", 1, 9, 20}, TClipCase{"one_row", 9, 1, 20},
                                         TClipCase{"one_pixel", 1, 1, 3}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Each direction lights its own start and omits its own end, so the sets agree once each has lost
// its start. For (0, 0)-(4, 2), forward lights (0, 0), (1, 0), (2, 1), (3, 1) and backward (4, 2),
// (3, 1), (2, 1), (1, 0).
TEST(Line, ReversedLightsTheSamePixelsButForItsEnds)
{
    std::mt19937 Rng(7);
    std::uniform_int_distribution<int> Pick(-5, 25);
    for (int Trial = 0; Trial < 2000; ++Trial) {
        const int X0 = Pick(Rng), Y0 = Pick(Rng), X1 = Pick(Rng), Y1 = Pick(Rng);
        if (X0 == X1 && Y0 == Y1)
            continue;
        TPixels Forward = Line(20, 20, X0, Y0, X1, Y1);
        TPixels Backward = Line(20, 20, X1, Y1, X0, Y0);
        Forward.erase({X0, Y0});
        Backward.erase({X1, Y1});
        ASSERT_EQ(Forward, Backward) << X0 << "," << Y0 << " - " << X1 << "," << Y1;
    }
}

// The differences on both axes are 2^32 - 1, too large for 32-bit arithmetic. They are equal, so x
// equals y along the whole line and it crosses the buffer on its main diagonal.
TEST(Line, FromTheThirtyTwoBitCornersCrossesTheBuffer)
{
    TRasterCanvas Canvas(5, 5, Sentinel);
    Canvas.MoveTo(INT32_MIN, INT32_MIN);
    Canvas.LineTo(INT32_MAX, INT32_MAX);
    EXPECT_EQ(BlackPixels(Canvas), (TPixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

// The picture in Expected also sets the canvas size, so it needs at least one row, and rows of
// equal length.
struct TRectangleCase {
    const char* Name;
    int X1, Y1, X2, Y2;
    std::vector<const char*> Expected;  // '#' pen, 'o' brush, '.' untouched
};

void PrintTo(const TRectangleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class RectangleTest : public testing::TestWithParam<TRectangleCase> {};

TEST_P(RectangleTest, FillsWithTheBrushInsideAFrameOnItsOwnEdge)
{
    const TRectangleCase& C = GetParam();
    const int Height = static_cast<int>(C.Expected.size());
    const int Width = static_cast<int>(std::string(C.Expected[0]).size());
    TRasterCanvas Canvas(Width, Height, Sentinel);
    Canvas.Brush.Color = 0x00FF00;
    Canvas.Rectangle(C.X1, C.Y1, C.X2, C.Y2);
    for (int Y = 0; Y < Height; ++Y) {
        std::string Row;
        for (int X = 0; X < Width; ++X) {
            const std::uint32_t P = Canvas.Pixel(X, Y);
            Row += P == Black ? '#' : P == figures::PixelOf(0x00FF00) ? 'o' : '.';
        }
        EXPECT_EQ(Row, C.Expected[Y]) << "row " << Y;
    }
}

// X2 and Y2 are exclusive: (1, 1, 5, 4) covers columns 1 to 4 and rows 1 to 3. A frame outside the
// buffer is not pulled in to its edge: (-1, -1, 5, 4) on 4 by 3 has its right edge in column 4, so
// only the brush shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleTest,
    testing::Values(TRectangleCase{"inside", 1, 1, 5, 4, {"......", ".####.", ".#oo#.", ".####.", "......"}},
                    TRectangleCase{"inverted_is_normalised", 5, 4, 1, 1, {"......", ".####.", ".#oo#.", ".####.", "......"}},
                    TRectangleCase{"empty_width", 2, 1, 2, 4, {"....", "....", "....", "...."}},
                    TRectangleCase{"empty_height", 0, 2, 4, 2, {"....", "....", "...."}},
                    TRectangleCase{"one_pixel", 1, 1, 2, 2, {"...", ".#.", "..."}},
                    TRectangleCase{"two_wide_has_no_inside", 0, 0, 2, 3, {"##.", "##.", "##."}},
                    TRectangleCase{"whole_buffer", 0, 0, 4, 3, {"####", "#oo#", "####"}},
                    TRectangleCase{"larger_than_buffer", -1, -1, 5, 4, {"oooo", "oooo", "oooo"}},
                    TRectangleCase{"cut_at_left_and_top", -3, -3, 3, 2, {"oo#.", "###.", "...."}},
                    TRectangleCase{"thirty_two_bit_extremes", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, {"ooo", "ooo"}},
                    TRectangleCase{"wholly_outside", 5, 5, 9, 9, {"...", "..."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Raster, StartsFilledAndRefusesANegativeSize)
{
    TRasterCanvas Canvas(3, 2, 0x0000FF);
    EXPECT_EQ(Canvas.Pixel(2, 1), 0xFFFF0000u);  // red in the buffer's 0xFFRRGGBB layout
    EXPECT_EQ(figures::ColorOf(Canvas.Pixel(0, 0)), 0x0000FFu);
    EXPECT_THROW(TRasterCanvas(-1, 2), std::invalid_argument);
}

// A raster of no pixels takes lines and rectangles like any other: it moves the pen and
// writes nowhere (the sanitizers would see a write).
TEST(Raster, WithNoPixelsOnlyMovesThePen)
{
    // Either size may be zero while the other is not, so each way is tried. The last LineTo leaves
    // the pen at (6, 5) and Rectangle must not move it.
    for (const auto& [Width, Height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
        TRasterCanvas Empty(Width, Height);
        Empty.MoveTo(-5, -5);
        Empty.LineTo(5, 5);
        Empty.LineTo(6, 5);
        Empty.Rectangle(0, 0, 10, 10);
        EXPECT_EQ(std::make_pair(Empty.PenX(), Empty.PenY()), std::make_pair(6, 5));
        EXPECT_EQ(Empty.Width(), Width);
        EXPECT_EQ(Empty.Height(), Height);
    }
}

// The buffer after a Reset from one size to another: given back when far too large, kept
// (the same memory) when close; the pixels are the fill's either way.
struct TResetCase {
    const char* Name;
    std::int32_t FromWidth, FromHeight, ToWidth, ToHeight;
    // Whether the old allocation must survive; false covers shrinking far and growing alike.
    bool Kept;
};

class ResetTest : public testing::TestWithParam<TResetCase> {};

TEST_P(ResetTest, GivesBackABufferFarLargerThanTheNewSize)
{
    const TResetCase& C = GetParam();
    // Filled black first, so that a pixel the red Reset skips shows.
    TRasterCanvas Canvas(C.FromWidth, C.FromHeight, figures::clBlack);
    const std::uint32_t* Before = Canvas.Bits();
    Canvas.Reset(C.ToWidth, C.ToHeight, 0x0000FF);
    const std::size_t Size = static_cast<std::size_t>(C.ToWidth) * static_cast<std::size_t>(C.ToHeight);
    // A kept buffer keeps its old capacity: 640 by 480 reset to 600 by 400 still holds 307,200
    // pixels, not 240,000. A replaced one must fit exactly: 4000 by 3000 reset to 717 by 506 drops
    // from 12,000,000 to 362,802.
    if (C.Kept) {
        EXPECT_EQ(Canvas.Bits(), Before);
        EXPECT_EQ(Canvas.Capacity(), static_cast<std::size_t>(C.FromWidth) * static_cast<std::size_t>(C.FromHeight));
    } else {
        EXPECT_EQ(Canvas.Capacity(), Size);
    }
    for (std::int32_t Y = 0; Y < C.ToHeight; ++Y)
        for (std::int32_t X = 0; X < C.ToWidth; ++X)
            ASSERT_EQ(Canvas.Pixel(X, Y), 0xFFFF0000u) << X << ", " << Y;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetTest,
                         testing::Values(TResetCase{"screen_to_window", 4000, 3000, 717, 506, false},
                                         TResetCase{"to_nothing", 640, 480, 0, 0, false},
                                         TResetCase{"a_little_smaller", 640, 480, 600, 400, true},
                                         TResetCase{"same_size", 640, 480, 640, 480, true},
                                         TResetCase{"larger", 64, 48, 640, 480, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- The progress hook ----------------------------------------------------------------------

// A run of lines drawn one way: LineTo and Line count one line each, StepLine's lines count
// when the walk hands their number to CountLines.
struct TDraws {
    enum { ByLineTo, ByLine, BySteps } Way;
    std::uint32_t Lines;
};

struct THookCase {
    const char* Name;
    // The test divides by Every, so a case must not use 0.
    std::uint32_t Every;
    std::vector<TDraws> Runs;
};

void PrintTo(const THookCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ProgressHookTest : public testing::TestWithParam<THookCase> {};

// The hook is called on the line that completes each Every lines, not one later: after each
// run it has been called once for every whole Every among all the lines drawn so far.
TEST_P(ProgressHookTest, FiresOnTheLineThatCompletesEachCount)
{
    const THookCase& Case = GetParam();
    TRasterCanvas Canvas(20, 20);
    std::uint64_t Calls = 0, Drawn = 0;
    Canvas.SetProgressHook([&] { ++Calls; }, Case.Every);
    for (std::size_t Run = 0; Run < Case.Runs.size(); ++Run) {
        const TDraws& Draws = Case.Runs[Run];
        for (std::uint32_t I = 0; I < Draws.Lines; ++I) {
            // Drawn % 19 keeps X at 18 or less, so X + 1 stays inside the 20 columns.
            const auto X = static_cast<std::int32_t>(Drawn % 19);
            switch (Draws.Way) {
            case TDraws::ByLineTo:
                Canvas.MoveTo(X, 3);
                Canvas.LineTo(X + 1, 12);
                break;
            case TDraws::ByLine: figures::TRasterLines::Line(Canvas, X, 12, X + 1, 3); break;
            case TDraws::BySteps: figures::TRasterLines::StepLine(Canvas, X, 5, X + 1, 6); break;
            }
            // LineTo and Line count at once, so they can be checked after each line. Lines from
            // StepLine are still uncounted here and are checked after CountLines.
            if (Draws.Way != TDraws::BySteps) {
                ++Drawn;
                ASSERT_EQ(Calls, Drawn / Case.Every) << "line " << Drawn << " of run " << Run;
            }
        }
        if (Draws.Way == TDraws::BySteps) {
            // One call may span several dues: with Every 3, a count of 11 must call the hook 3
            // times, a count of 0 adds nothing, and 1 more reaches 12 and the fourth call.
            figures::TRasterLines::CountLines(Canvas, Draws.Lines);
            Drawn += Draws.Lines;
        }
        ASSERT_EQ(Calls, Drawn / Case.Every) << "after run " << Run << ", " << Drawn << " lines";
    }
}

// The mixed runs check that both ways of counting share one remainder. In StepsThenSingleLines,
// with Every 4, the totals after each run are 3, 4, 8, 17 and 20, and the calls 0, 1, 2, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Raster, ProgressHookTest,
    testing::Values(
        THookCase{"EveryLineByLineTo", 1, {{TDraws::ByLineTo, 5}}},
        THookCase{"EveryThirdLineByLineToAndLine", 3, {{TDraws::ByLineTo, 2}, {TDraws::ByLine, 4}, {TDraws::ByLineTo, 4}}},
        THookCase{"ACountOfExactlyEveryFiresOnce", 5, {{TDraws::BySteps, 5}, {TDraws::BySteps, 5}}},
        THookCase{"ACountEndingOnTheLineDue", 4, {{TDraws::BySteps, 3}, {TDraws::BySteps, 1}, {TDraws::ByLine, 4}}},
        THookCase{"ACountSpanningSeveralDues", 3, {{TDraws::BySteps, 11}, {TDraws::BySteps, 0}, {TDraws::BySteps, 1}}},
        THookCase{"StepsThenSingleLines", 4, {{TDraws::BySteps, 3}, {TDraws::ByLineTo, 1}, {TDraws::ByLine, 4},
                                              {TDraws::BySteps, 9}, {TDraws::ByLineTo, 3}}},
        THookCase{"EveryLineByCounts", 1, {{TDraws::BySteps, 1}, {TDraws::BySteps, 3}, {TDraws::ByLine, 2}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
