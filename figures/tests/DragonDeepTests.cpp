// The walk at deep Ages, where the whole recursion is far too long to run, against the
// recursion pruned to a few pixels (LiteralDragon.h, DrawDragonInWindow); and the pruning's
// own bound against brute force.

#include "figures/Dragon.h"
#include "figures/Numerics.h"
#include "figures/Raster.h"
#include "LiteralDragon.h"
#include "Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using figures::TRasterCanvas;
using literal::TDragonWindow;

constexpr std::int32_t AreaWidth = 642, AreaHeight = 480;

// Every call of a whole recursion, or of a sub-curve Depth levels deep under a call of a deep
// Age: the rounded ends of every drawn segment under it lie in the call's reach.
struct TReachCheck {
    std::int32_t Age;
    std::int64_t Calls = 0;
    std::int64_t Tightest = INT64_MAX;  // the least room, in pixels, between an end and the reach's edge

    // The box of the rounded ends under the call, checked against the call's reach.
    TDragonWindow Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle)
    {
        Level = Level + 1;
        if (Level == Age) {
            const auto Xa = static_cast<std::int32_t>(figures::Round(X1)), Xb = static_cast<std::int32_t>(figures::Round(X2));
            const auto Ya = static_cast<std::int32_t>(figures::Round(Y1)), Yb = static_cast<std::int32_t>(figures::Round(Y2));
            return {std::min(Xa, Xb), std::min(Ya, Yb), std::max(Xa, Xb), std::max(Ya, Yb)};
        }
        const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
        const TDragonWindow A = Walk(Level, X1, Y1, S.Px, S.Py, S.LeftAngle);
        const TDragonWindow B = Walk(Level, X2, Y2, S.Px, S.Py, S.RightAngle);
        const TDragonWindow Ends{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                                 std::max(A.Bottom, B.Bottom)};
        const TDragonWindow Reach = literal::DragonWindowReach(X1, Y1, X2, Y2);
        ++Calls;
        EXPECT_TRUE(Reach.Left <= Ends.Left && Ends.Right <= Reach.Right && Reach.Top <= Ends.Top &&
                    Ends.Bottom <= Reach.Bottom)
            << "level " << Level << " of Age " << Age << " at (" << X1 << ", " << Y1 << ")-(" << X2 << ", " << Y2 << ")";
        Tightest = std::min<std::int64_t>({Tightest, Ends.Left - Reach.Left, Reach.Right - Ends.Right,
                                           Ends.Top - Reach.Top, Reach.Bottom - Ends.Bottom});
        return Ends;
    }
};

TEST(DragonWindowReach, HoldsEveryDrawnEndUnderEveryCall)
{
    TReachCheck Whole{20};
    Whole.Walk(0, 145, 160, 560, 160, 0);
    EXPECT_GT(Whole.Calls, 500000);
    EXPECT_EQ(Whole.Tightest, 0) << "no end on the edge of its reach";

    // Calls of the deepest Ages, reached down random paths, each with the 2^12 segments below.
    std::mt19937_64 Rng(3);
    for (const std::int32_t Age : {40, 49, 60}) {
        TReachCheck Deep{Age};
        for (int Trial = 0; Trial < 200; ++Trial) {
            double X1 = 145, Y1 = 160, X2 = 560, Y2 = 160, Angle = 0;
            for (std::int32_t Level = 1; Level < Age - 12; ++Level) {
                const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
                if (Rng() % 2 == 0) {
                    X2 = S.Px, Y2 = S.Py, Angle = S.LeftAngle;
                } else {
                    X1 = X2, Y1 = Y2, X2 = S.Px, Y2 = S.Py, Angle = S.RightAngle;
                }
            }
            Deep.Walk(Age - 13, X1, Y1, X2, Y2, Angle);
        }
        EXPECT_GT(Deep.Calls, 200 * 4000) << "Age " << Age;
    }
}

// The walk's picture at one Age on the drawing area, made once for all the rows of that Age.
const TRasterCanvas& Walked(std::int32_t Age)
{
    static std::map<std::int32_t, std::unique_ptr<TRasterCanvas>> Pictures;
    auto& Picture = Pictures[Age];
    if (!Picture) {
        Picture = std::make_unique<TRasterCanvas>(AreaWidth, AreaHeight);
        figures::DrawDragon(*Picture, Age);
    }
    return *Picture;
}

// The window's pixels of the walk and of the pruned recursion, Walked being the walk's picture
// on a raster at least as large as the window's far corner.
testing::AssertionResult SameInWindow(const TRasterCanvas& Walked, std::int32_t Age, const TDragonWindow& W)
{
    TRasterCanvas Recursed(W.Right + 1, W.Bottom + 1);
    literal::DrawDragonInWindow(Recursed, W, Age, 0, 145, 160, 560, 160, 0);
    std::int32_t Lit = 0;
    for (std::int32_t Y = W.Top; Y <= W.Bottom; ++Y)
        for (std::int32_t X = W.Left; X <= W.Right; ++X) {
            if (Walked.Pixel(X, Y) != Recursed.Pixel(X, Y))
                return testing::AssertionFailure() << "pixel " << X << ", " << Y << " is " << std::hex
                                                   << Walked.Pixel(X, Y) << " where the recursion leaves "
                                                   << Recursed.Pixel(X, Y);
            Lit += Recursed.Pixel(X, Y) == figures::BlackPixel ? 1 : 0;
        }
    return testing::AssertionSuccess() << Lit << " of the window's pixels lit";
}

struct TWindowCase {
    std::int32_t Age;
    TDragonWindow Window;
    const char* Where;
};

void PrintTo(const TWindowCase& Case, std::ostream* Out)
{
    *Out << "Age " << Case.Age << ", " << Case.Where;
}

class DragonDeepWindow : public testing::TestWithParam<TWindowCase> {};

TEST_P(DragonDeepWindow, LightsTheRecursionsPixels)
{
    const TWindowCase& Case = GetParam();
    EXPECT_TRUE(SameInWindow(Walked(Case.Age), Case.Age, Case.Window));
}

// Deep Ages, odd ones that have settled and even ones whose lattice of unlit pixels moves with
// every Age: windows on pixels the lattice leaves white amid lit ones, on the column through the
// first corner (352.5, 367.5), where lattice points meet pixel edges exactly, at the first
// segment's ends, and on the curve's rim: the last lit pixel of a column and the white one past
// it (the rim's pixels are the ones the recursion, pruned to them, reaches at the deepest Ages);
// and on the row and the column through the first corner, where the walk asks which side its
// vertices on the line round to (DragonSides.h), also where the line crosses a power of 2,
// beyond which the answers are not carried over. Inside the curve the pruned recursion draws
// every segment in its window, some (2^(Age / 2) / 415)^2 a pixel, which keeps those windows to
// Age 38, the first the walk asks at, and a pixel; DragonDeep.TheSidesLeaveThePictureAsItWas goes deeper.
INSTANTIATE_TEST_SUITE_P(
    Windows, DragonDeepWindow,
    testing::Values(TWindowCase{33, {351, 366, 353, 368}, "the first corner"},
                    TWindowCase{34, {424, 23, 426, 25}, "a white pixel amid lit ones"},
                    TWindowCase{35, {144, 159, 146, 161}, "the start"},
                    TWindowCase{36, {449, 23, 451, 25}, "a white pixel amid lit ones"},
                    TWindowCase{36, {559, 159, 561, 161}, "the end"},
                    TWindowCase{37, {352, 200, 353, 201}, "the column of the first corner"},
                    TWindowCase{38, {352, 300, 353, 301}, "the column of the first corner"},
                    TWindowCase{40, {300, 333, 300, 334}, "the rim, at the bottom"},
                    TWindowCase{40, {100, 96, 100, 97}, "the rim, at the top"},
                    TWindowCase{42, {350, 434, 350, 435}, "the rim, at the bottom"},
                    TWindowCase{44, {300, 333, 300, 334}, "the rim, at the bottom"},
                    TWindowCase{46, {300, 333, 300, 334}, "the rim, at the bottom"},
                    TWindowCase{48, {300, 333, 300, 334}, "the rim, at the bottom"},
                    TWindowCase{38, {414, 367, 414, 367}, "the row of the first corner"},
                    TWindowCase{38, {353, 386, 353, 386}, "the column of the first corner"},
                    TWindowCase{38, {353, 255, 353, 255}, "the column of the first corner, below y = 256"},
                    TWindowCase{38, {128, 367, 128, 367}, "the row of the first corner, past x = 128"}),
    [](const auto& Info) { return "Age" + std::to_string(Info.param.Age) + "At" + std::to_string(Info.param.Window.Left) + "x" + std::to_string(Info.param.Window.Top); });

// Random windows of a pixel or two at random deep Ages, the walk run on a raster that ends at
// the window's far corner, so that the raster's edges cut the curve through the window.
TEST(DragonDeepWindow, RandomWindowsOnRastersCutAtThemLightTheRecursionsPixels)
{
    std::mt19937_64 Rng(20261225);
    std::uniform_int_distribution<std::int32_t> AgeOf(33, 38), XOf(7, 628), YOf(22, 436), SizeOf(0, 1);
    for (int Trial = 0; Trial < 10; ++Trial) {
        const std::int32_t Age = AgeOf(Rng), X = XOf(Rng), Y = YOf(Rng);
        const TDragonWindow W{X, Y, X + SizeOf(Rng), Y + SizeOf(Rng)};
        SCOPED_TRACE("Age " + std::to_string(Age) + ", window at " + std::to_string(X) + ", " + std::to_string(Y));
        TRasterCanvas Cut(W.Right + 1, W.Bottom + 1);
        figures::DrawDragon(Cut, Age);
        EXPECT_TRUE(SameInWindow(Cut, Age, W));
    }
}

// Which side the vertices on an edge round to decides only what the walk proved otherwise: at
// the deepest even Ages, where it decides most, the whole picture is the same without it.
TEST(DragonDeep, TheSidesLeaveThePictureAsItWas)
{
    for (const std::int32_t Age : {46, 50}) {
        TRasterCanvas Without(AreaWidth, AreaHeight);
        figures::DrawDragon(Without, Age, {}, {true, true, true, false});
        EXPECT_TRUE(pixels::Same(Walked(Age), Without)) << "Age " << Age;
    }
}

// Why no Age deeper than the walk's is drawn by a rule of its own: far past the depth where the
// segments shrink to a coordinate's rounding step (about 106), the doubles never settle. Down
// the path of first halves (a second half where the first is a single point) the segment at
// depth 140 is one step long each way, next to (145, 160); under it the new corners keep
// spreading, a step every two levels or so, and new ones keep coming, so no depth is found past
// which the corners stop changing, and so the lit pixels, near a pixel's edge.
TEST(DragonDeep, PastTheRoundingStepTheCornersKeepMoving)
{
    struct TSeg {
        double X1, Y1, X2, Y2, Angle;
        bool Point() const { return X1 == X2 && Y1 == Y2; }
    };
    TSeg Seg{145, 160, 560, 160, 0};
    for (std::int32_t Level = 1; Level < 140; ++Level) {
        const literal::TDragonStep S = literal::DragonStep(Seg.X1, Seg.Y1, Seg.X2, Seg.Y2, Seg.Angle);
        const TSeg First{Seg.X1, Seg.Y1, S.Px, S.Py, S.LeftAngle};
        Seg = First.Point() ? TSeg{Seg.X2, Seg.Y2, S.Px, S.Py, S.RightAngle} : First;
    }
    const double StepX = std::nextafter(Seg.X1, 1e9) - Seg.X1, StepY = std::nextafter(Seg.Y1, 1e9) - Seg.Y1;
    EXPECT_EQ(std::fabs(Seg.X2 - Seg.X1), StepX);
    EXPECT_EQ(std::fabs(Seg.Y2 - Seg.Y1), StepY);
    std::vector<TSeg> Level{Seg};
    std::vector<double> Spread{0};  // in steps, the farthest corner from the segment's start, by level below
    std::vector<std::size_t> Corners{0};
    for (int Below = 1; Below <= 20; ++Below) {
        std::vector<TSeg> Next;
        std::set<std::pair<double, double>> New;
        double Farthest = 0;
        for (const TSeg& C : Level) {
            if (C.Point())
                continue;  // a point's dragon is that point
            const literal::TDragonStep S = literal::DragonStep(C.X1, C.Y1, C.X2, C.Y2, C.Angle);
            Next.push_back({C.X1, C.Y1, S.Px, S.Py, S.LeftAngle});
            Next.push_back({C.X2, C.Y2, S.Px, S.Py, S.RightAngle});
            New.insert({S.Px, S.Py});
            Farthest = std::max({Farthest, std::fabs(S.Px - Seg.X1) / StepX, std::fabs(S.Py - Seg.Y1) / StepY});
        }
        Level = std::move(Next);
        Spread.push_back(Farthest);
        Corners.push_back(New.size());
    }
    EXPECT_LE(Spread[2], 2);
    EXPECT_GE(Spread[10], 5);
    EXPECT_GE(Spread[20], 11);
    EXPECT_GT(Corners[20], Corners[16]);
    EXPECT_GT(Corners[16], Corners[8]);
}

}  // namespace
