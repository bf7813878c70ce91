// The dragon's bound held to brute force: the disc round a segment's midpoint holds its
// unfolded dragon, the extents hold a far deeper unfolding than the one they were made from,
// and every end point of every sub-curve the walk meets rounds into that sub-curve's box.

#include "figures/DragonBounds.h"
#include "figures/Numerics.h"
#include "LiteralDragon.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using figures::Extended;

struct TPoint {
    double X, Y;
};

// The end points of the ideal dragon of Depth levels on the segment (X1, Y1)-(X2, Y2), built
// as the recursion builds it, in doubles.
void Unfold(int Depth, double X1, double Y1, double X2, double Y2, std::vector<TPoint>& Points)
{
    if (Depth == 0) {
        Points.push_back({X1, Y1});
        Points.push_back({X2, Y2});
        return;
    }
    const double Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
    // The corner: half the length from the midpoint, a right angle on.
    const double Px = Mx - (Y2 - Y1) / 2, Py = My + (X2 - X1) / 2;
    Unfold(Depth - 1, X1, Y1, Px, Py, Points);
    Unfold(Depth - 1, X2, Y2, Px, Py, Points);
}

std::vector<TPoint> UnitDragon(std::uint32_t Octant, int Depth)
{
    const double Angle = Octant * (std::numbers::pi / 4);
    const double Dx = 0.5 * std::cos(Angle), Dy = 0.5 * std::sin(Angle);
    std::vector<TPoint> Points;
    Unfold(Depth, -Dx, -Dy, Dx, Dy, Points);
    return Points;
}

TEST(DragonDisc, HoldsTheDeepUnfoldingOfASegment)
{
    // By self-similarity one segment stands for all; its dragon reaches about 0.8 of its length.
    double Farthest = 0;
    for (const TPoint& P : UnitDragon(0, 20))
        Farthest = std::max(Farthest, std::hypot(P.X, P.Y));
    EXPECT_LE(Farthest, figures::DragonPieceReach);
    EXPECT_GT(Farthest, 0.5);
}

class DragonExtent : public testing::TestWithParam<std::uint32_t> {};

// The extents come from 14 levels; 20 levels lie a hair inside them, and far outside the
// midpoints of the 14 levels' pieces alone.
TEST_P(DragonExtent, HoldsADeeperUnfolding)
{
    const std::uint32_t Octant = GetParam();
    const figures::TExtent E = figures::DragonExtents()[Octant];
    figures::TExtent Seen{1e9, -1e9, 1e9, -1e9};
    for (const TPoint& P : UnitDragon(Octant, 20)) {
        ASSERT_TRUE(P.X >= E.MinX && P.X <= E.MaxX && P.Y >= E.MinY && P.Y <= E.MaxY)
            << "(" << P.X << ", " << P.Y << ") outside " << E.MinX << ".." << E.MaxX << " by " << E.MinY << ".." << E.MaxY;
        Seen = {std::min(Seen.MinX, P.X), std::max(Seen.MaxX, P.X), std::min(Seen.MinY, P.Y), std::max(Seen.MaxY, P.Y)};
    }
    // Within the discs of the pieces of length 2^-7, about 0.01 of the segment.
    EXPECT_LT(Seen.MinX - E.MinX, 0.01);
    EXPECT_LT(E.MaxX - Seen.MaxX, 0.01);
    EXPECT_LT(Seen.MinY - E.MinY, 0.01);
    EXPECT_LT(E.MaxY - Seen.MaxY, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Octants, DragonExtent, testing::Range(0u, 8u));

// The box against sub-curves placed so that an extreme end point lies a hair from rounding out
// of it: the leftmost (topmost) just below a half, which rounds down, the rightmost (lowest)
// just above one, which rounds up. Short sub-curves, whose extents are tightest in pixels,
// leave a box with less room than any loosening of its rounding.
struct TPlacedCase {
    const char* Name;
    double Length;
};

void PrintTo(const TPlacedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DragonSubCurveBoxPlaced : public testing::TestWithParam<TPlacedCase> {};

TEST_P(DragonSubCurveBoxPlaced, HoldsAnEndPointAHairFromRoundingOut)
{
    constexpr double Hair = 1e-7;
    const double Length = GetParam().Length;
    for (std::uint32_t Octant = 0; Octant < 8; ++Octant) {
        const std::vector<TPoint> Unit = UnitDragon(Octant, 20);
        double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
        for (const TPoint& P : Unit) {
            MinX = std::min(MinX, P.X * Length);
            MaxX = std::max(MaxX, P.X * Length);
            MinY = std::min(MinY, P.Y * Length);
            MaxY = std::max(MaxY, P.Y * Length);
        }
        const figures::TExtent& E = figures::DragonExtents()[Octant];
        const struct {
            double Mx, My;
        } Places[] = {{0.5 - Hair - MinX, 0.5 - Hair - MinY}, {0.5 + Hair - MaxX, 0.5 + Hair - MaxY}};
        for (const auto& [Mx, My] : Places) {
            const figures::TPixelBox Box = figures::SubCurveBox(Mx, My, Length, E);
            for (const TPoint& P : Unit) {
                const std::int64_t X = figures::Round(Mx + P.X * Length), Y = figures::Round(My + P.Y * Length);
                ASSERT_TRUE(X >= Box.Left && X <= Box.Right && Y >= Box.Top && Y <= Box.Bottom)
                    << "octant " << Octant << ": end point (" << X << ", " << Y << ") outside " << Box.Left << ".."
                    << Box.Right << " by " << Box.Top << ".." << Box.Bottom;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DragonSubCurveBoxPlaced,
                         testing::Values(TPlacedCase{"a_twentieth_of_a_pixel", 0.05}, TPlacedCase{"under_a_pixel", 0.7},
                                         TPlacedCase{"a_pixel", 1.0},
                                         TPlacedCase{"a_few_pixels", 3.0}, TPlacedCase{"long", 60.0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every sub-curve the walk meets, computed as the plain recursion computes it: each call's end
// points, the rounded end points of all the segments of depth Age under it, and the box the
// walk would work out from its midpoint, its level's length and the octant of its angle.
struct TCall {
    double Mx, My;
    std::int32_t Level;
    std::uint32_t Octant;
    std::int64_t MinX, MaxX, MinY, MaxY;  // of the rounded end points under it
};

void Walk(std::int32_t Age, std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle,
          std::vector<TCall>& Calls, std::int64_t& MinX, std::int64_t& MaxX, std::int64_t& MinY, std::int64_t& MaxY)
{
    Level = Level + 1;
    if (Level == Age) {
        for (const double X : {X1, X2}) {
            MinX = std::min(MinX, figures::Round(X));
            MaxX = std::max(MaxX, figures::Round(X));
        }
        for (const double Y : {Y1, Y2}) {
            MinY = std::min(MinY, figures::Round(Y));
            MaxY = std::max(MaxY, figures::Round(Y));
        }
        return;
    }
    const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
    const double Mx = S.Mx, My = S.My;
    std::int64_t L = INT64_MAX, Rt = INT64_MIN, T = INT64_MAX, B = INT64_MIN;
    Walk(Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle, Calls, L, Rt, T, B);
    Walk(Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle, Calls, L, Rt, T, B);
    const auto Octant = static_cast<std::uint32_t>(((std::lround(Angle / (std::numbers::pi / 4)) % 8) + 8) % 8);
    Calls.push_back({Mx, My, Level, Octant, L, Rt, T, B});
    MinX = std::min(MinX, L);
    MaxX = std::max(MaxX, Rt);
    MinY = std::min(MinY, T);
    MaxY = std::max(MaxY, B);
}

TEST(DragonSubCurveBox, HoldsEveryRoundedEndPointUnderEveryCall)
{
    constexpr std::int32_t Age = 21;
    std::vector<TCall> Calls;
    std::int64_t L = INT64_MAX, R = INT64_MIN, T = INT64_MAX, B = INT64_MIN;
    Walk(Age, 0, figures::DragonStartX1, figures::DragonStartY1, figures::DragonStartX2, figures::DragonStartY2, 0, Calls, L, R, T, B);
    std::int64_t Tight = INT64_MAX;  // the least room between an end point and its box's edge
    for (const TCall& C : Calls) {
        const figures::TPixelBox Box =
            figures::SubCurveBox(C.Mx, C.My, figures::DragonLength(C.Level), figures::DragonExtents()[C.Octant]);
        ASSERT_TRUE(Box.Left <= C.MinX && C.MaxX <= Box.Right && Box.Top <= C.MinY && C.MaxY <= Box.Bottom)
            << "level " << C.Level << " at (" << C.Mx << ", " << C.My << "): end points " << C.MinX << ".." << C.MaxX
            << " by " << C.MinY << ".." << C.MaxY << ", box " << Box.Left << ".." << Box.Right << " by " << Box.Top
            << ".." << Box.Bottom;
        Tight = std::min({Tight, C.MinX - Box.Left, Box.Right - C.MaxX, C.MinY - Box.Top, Box.Bottom - C.MaxY});
    }
    EXPECT_EQ(Tight, 0) << "no end point on the edge of its box";
}

// The drift bound against the computed curve: random paths down to the deepest Age walked,
// each step taken as the recursion takes it and beside it the ideal one (exact directions, in
// extended precision, whose own rounding is some 1e-16 pixels). The ideal curve's every point is
// within DragonDriftBound of the computed one at every level; the bound is a proof's, so the
// points come nowhere near it, but a bound worked out wrongly (a level's growth left out)
// would fall below the drift of the last levels.
TEST(DragonDrift, HoldsTheComputedCurveOnRandomPathsToTheDeepestAge)
{
    static constexpr Extended R2 = 0.707106781186547524400844362104849039L;
    static constexpr Extended Ux[8] = {1, R2, 0, -R2, -1, -R2, 0, R2}, Uy[8] = {0, R2, 1, R2, 0, -R2, -1, -R2};
    std::mt19937_64 Rng(11);
    std::vector<double> Worst(figures::DragonAgeLimit + 1, 0);
    for (int Trial = 0; Trial < 4000; ++Trial) {
        double X1 = figures::DragonStartX1, Y1 = figures::DragonStartY1, X2 = figures::DragonStartX2,
               Y2 = figures::DragonStartY2, Angle = 0;
        Extended I1x = X1, I1y = Y1, I2x = X2, I2y = Y2;
        std::uint32_t Octant = 0;
        for (std::int32_t Level = 2; Level <= figures::DragonAgeLimit; ++Level) {
            const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
            const Extended Mx = (I1x + I2x) / 2, My = (I1y + I2y) / 2;
            const Extended R = std::sqrt((Mx - I1x) * (Mx - I1x) + (My - I1y) * (My - I1y));
            const Extended Px = Mx + R * Ux[(Octant + 2) % 8], Py = My + R * Uy[(Octant + 2) % 8];
            Worst[Level] = std::max(Worst[Level], static_cast<double>(std::hypot(Px - S.Px, Py - S.Py)));
            if (Rng() % 2 == 0) {
                X2 = S.Px, Y2 = S.Py, Angle = S.LeftAngle, I2x = Px, I2y = Py, Octant = (Octant + 1) % 8;
            } else {
                X1 = X2, Y1 = Y2, X2 = S.Px, Y2 = S.Py, Angle = S.RightAngle;
                I1x = I2x, I1y = I2y, I2x = Px, I2y = Py, Octant = (Octant + 3) % 8;
            }
        }
    }
    for (std::int32_t Level = 2; Level <= figures::DragonAgeLimit; ++Level)
        EXPECT_LE(Worst[Level], figures::DragonDriftBound(Level)) << "level " << Level;
    EXPECT_GT(Worst[figures::DragonAgeLimit], 1e-13) << "the paths must drift as the computed curve does";
}

}  // namespace
