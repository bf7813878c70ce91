/*
 * Checks the Sierpinski drawing in two ways: as a list of segments in order, and as the pixels
 * left on a canvas. Small ages are compared with corners worked out by hand, larger ones with the
 * literal recursion, and depths no recursion could finish with each other. The last test
 * interrupts a drawing and then reuses its state, which must give the same picture as a fresh one.
 */
#include "LiteralSierpinski.h"
#include "Pixels.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"
#include "figures/Sierpinski.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using figures::TSegment;

std::vector<TSegment> Segments(std::int32_t Age)
{
    figures::TSierpinskiState State;
    figures::TSegmentLog Log;
    figures::RunSierpinski(Log, 642, 480, Age, State);
    return Log.Segments();
}

std::vector<TSegment> Outline(std::int32_t Ax, std::int32_t Ay, std::int32_t Bx, std::int32_t By, std::int32_t Cx,
                              std::int32_t Cy)
{
    return {{Ax, Ay, Bx, By}, {Bx, By, Cx, Cy}, {Cx, Cy, Ax, Ay}};
}

// A list shorter than Count comes back whole, so a drawing with too few segments fails the
// comparison instead of reading past the end.
std::vector<TSegment> First(const std::vector<TSegment>& All, std::size_t Count)
{
    return {All.begin(), All.begin() + static_cast<std::ptrdiff_t>(std::min(Count, All.size()))};
}

TEST(Sierpinski, AgeOneOutlinesTheWholeTriangle)
{
    EXPECT_EQ(Segments(1), Outline(10, 10, 320, 470, 630, 10));
}

// The midpoints are (165, 240), (475, 240) and (320, 10), from (10 + 320) / 2 = 165 and so on.
// Order counts: the triangle at the first corner comes first, then the second's, then the third's.
TEST(Sierpinski, AgeTwoSplitsAtTheMidpoints)
{
    std::vector<TSegment> Expected = Outline(10, 10, 165, 240, 320, 10);
    for (const auto& Next : {Outline(165, 240, 320, 470, 475, 240), Outline(320, 10, 475, 240, 630, 10)})
        Expected.insert(Expected.end(), Next.begin(), Next.end());
    EXPECT_EQ(Segments(2), Expected);
}

// The midpoint 87.5 becomes 88 but 242.5 becomes 242; rounding halves up would give 243, and
// truncation 87.
TEST(Sierpinski, AgeThreeRoundsHalvesToEven)
{
    std::vector<TSegment> Expected = Outline(10, 10, 88, 125, 165, 10);
    const auto Second = Outline(88, 125, 165, 240, 242, 125);
    Expected.insert(Expected.end(), Second.begin(), Second.end());
    EXPECT_EQ(First(Segments(3), 6), Expected);
}

TEST(Sierpinski, ANonPositiveAgeOnlyClearsAndFrames)
{
    for (std::int32_t Age : {0, -1, INT_MIN}) {
        // The green start makes a pixel that the clearing misses differ from the expected picture.
        figures::TRasterCanvas Canvas(700, 500, 0x00FF00);
        figures::TSegmentLog Log(&Canvas);
        figures::TSierpinskiState State;
        figures::RunSierpinski(Log, 700, 500, Age, State);
        EXPECT_TRUE(Log.Segments().empty());
        figures::TRasterCanvas Expected(700, 500, figures::clWhite);
        Expected.Rectangle(0, 0, 700, 500);
        Expected.Rectangle(0, 0, 640, 480);
        EXPECT_TRUE(pixels::Same(Canvas, Expected)) << "Age " << Age;
    }
}

class SierpinskiAgeTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(SierpinskiAgeTest, LevelWalkLightsTheRecursionsPixels)
{
    const std::int32_t Age = GetParam();
    figures::TRasterCanvas Walked(642, 480), Recursed(642, 480);
    figures::TSierpinskiState State;
    figures::DrawSierpinski(Walked, Age, State);
    literal::DrawSierpinski(Recursed, Age);
    EXPECT_TRUE(pixels::Same(Walked, Recursed));
}

// Range leaves out its end, so the ages are 1 to 13.
INSTANTIATE_TEST_SUITE_P(Ages, SierpinskiAgeTest, testing::Range(1, 14));

TEST(Sierpinski, LevelWalkKeepsTheRecursionsOrderWhileNoTriangleRepeats)
{
    // One state serves all ten ages, so what one age leaves in it must not disturb the next.
    figures::TSierpinskiState State;
    for (std::int32_t Age = 1; Age <= 10; ++Age) {
        figures::TSegmentLog Walked, Recursed;
        figures::DrawSierpinski(Walked, Age, State);
        literal::DrawSierpinski(Recursed, Age);
        ASSERT_EQ(Walked.Segments(), Recursed.Segments()) << "Age " << Age;
    }
}

TEST(Sierpinski, DeepAgesSettleOnTheSamePicture)
{
    figures::TRasterCanvas Settled(642, 480), Deepest(642, 480);
    figures::TSierpinskiState State;
    figures::DrawSierpinski(Settled, 40, State);
    figures::DrawSierpinski(Deepest, INT_MAX, State);
    EXPECT_TRUE(pixels::Same(Deepest, Settled));
    figures::TSegmentLog Log;
    figures::DrawSierpinski(Log, INT_MAX, State);
    // The limit is 924,480 segments, which 3^Age already passes at Age 13 with 1,594,323.
    EXPECT_LT(Log.Segments().size(), 3u * 642 * 480);  // bounded by the picture, not by 3^Age
}

}  // namespace

namespace {

// A stopped drawing says so and leaves its state whole: the next command on it draws the
// figure a fresh state draws, whether the stop came before the levels were made or while
// the triangles were drawn, one by one (Age 9) or as a deep level's footprint (Age 11 on).
TEST(Sierpinski, AStoppedDrawingLeavesItsStateWhole)
{
    for (const std::int32_t Age : {9, 12, 40}) {
        figures::TRasterCanvas Whole(642, 480);
        figures::TSierpinskiState Fresh;
        ASSERT_EQ(figures::RunSierpinski(Whole, 642, 480, Age, Fresh), figures::TDrawing::Completed);
        for (const std::uint32_t Lines : {0u, 100u}) {
            figures::TSierpinskiState State;
            std::stop_source Stop;
            if (Lines == 0)
                Stop.request_stop();
            figures::TRasterCanvas Stopped(642, 480);
            Stopped.SetProgressHook([&] { Stop.request_stop(); }, std::max(Lines, 1u));
            EXPECT_EQ(figures::RunSierpinski(Stopped, 642, 480, Age, State, Stop.get_token()),
                      figures::TDrawing::Stopped)
                << "Age " << Age << ", " << Lines << " lines";
            // Guards the test itself: Age 9 alone has 3^9 = 19,683 lines, so a stop near the 100th
            // must leave a different picture. Equality would mean that nothing was cut short.
            EXPECT_FALSE(pixels::Same(Stopped, Whole)) << "Age " << Age << ", " << Lines << " lines";
            figures::TRasterCanvas Next(642, 480);
            EXPECT_EQ(figures::RunSierpinski(Next, 642, 480, Age, State), figures::TDrawing::Completed);
            EXPECT_TRUE(pixels::Same(Next, Whole)) << "Age " << Age << ", " << Lines << " lines";
        }
    }
}

}  // namespace
