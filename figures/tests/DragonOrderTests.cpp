#include "figures/DragonBounds.h"
#include "figures/DragonOrder.h"
#include "figures/DragonTurns.h"
#include "figures/Numerics.h"
#include "LiteralDragon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// White-box tests of the quick reckoning behind the dragon's segment order: its turn table
// against the angles worked out as the recursion works them out, and its estimates against
// the recursion's own values.

namespace {

using figures::DegToRad, figures::Extended, figures::FortyFive, figures::HalfPi, figures::Ninety, figures::Two;

double LeftAngle(double Angle) { return Extended(Angle) + Extended(FortyFive) * DegToRad; }
double RightAngle(double Angle) { return Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad; }

// Every angle the recursion reaches down to depth 14, with the index the table gives it.
TEST(DragonTurns, EveryTurnIsTheSineAndCosineOfItsAngle)
{
    const std::int32_t Age = 14;
    const std::vector<figures::TTurn> Turns = figures::TurnTable(Age);
    std::vector<std::pair<double, std::uint32_t>> Level{{0.0, 0}};
    for (std::int32_t Depth = 1; Depth <= Age; ++Depth) {
        std::vector<std::pair<double, std::uint32_t>> Next;
        for (const auto& [Angle, Index] : Level) {
            const figures::TTurn& T = Turns.at(Index);
            ASSERT_EQ(T.Cos, std::cos(Extended(Angle) + HalfPi)) << Angle;
            ASSERT_EQ(T.Sin, std::sin(Extended(Angle) + HalfPi)) << Angle;
            ASSERT_EQ(T.CosNear, static_cast<double>(T.Cos));
            ASSERT_EQ(T.SinNear, static_cast<double>(T.Sin));
            if (Depth < Age) {
                Next.push_back({LeftAngle(Angle), T.Left});
                Next.push_back({RightAngle(Angle), T.Right});
            }
        }
        Level = std::move(Next);
    }
}

struct TExactEnds {
    double X1, Y1, X2, Y2;
};

// The recursion's values, as LiteralDragon.h computes them, unrounded.
void Recurse(std::int32_t Age, std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle,
             std::vector<TExactEnds>& Out)
{
    Level = Level + 1;
    if (Level == Age) {
        Out.push_back({X1, Y1, X2, Y2});
        return;
    }
    const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
    Recurse(Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle, Out);
    Recurse(Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle, Out);
}

// The estimates of a sub-curve EstimatedLevels levels above the drawn segments keep within the
// bound that DragonOrder.cpp proves (1.3e-8, a hundredth of EstimateSlack) of the recursion's
// values, for sub-curves reached by random paths at deep Ages, and at the top of the curve.
TEST(DragonOrder, EstimatesStayWithinTheirProvenBound)
{
    constexpr double Proven = 1.3e-8;
    static_assert(Proven * 50 < figures::EstimateSlack);
    std::mt19937 Paths(20261222);
    double Worst = 0;
    for (const std::int32_t Age : {9, 12, 20, 26, 32, 40}) {
        const std::vector<figures::TTurn> Turns = figures::TurnTable(Age);
        for (int Sample = 0; Sample < 40; ++Sample) {
            // Down a random path to the sub-curve's first call, as the recursion goes.
            double X1 = figures::DragonStartX1, Y1 = figures::DragonStartY1, X2 = figures::DragonStartX2,
                   Y2 = figures::DragonStartY2, Angle = 0;
            std::uint32_t Turn = 0;
            const std::int32_t Top = Age - figures::EstimatedLevels;
            for (std::int32_t Level = 1; Level < Top; ++Level) {
                const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
                if (Paths() % 2 == 0) {
                    X2 = S.Px, Y2 = S.Py, Angle = S.LeftAngle, Turn = Turns[Turn].Left;
                } else {
                    X1 = X2, Y1 = Y2, X2 = S.Px, Y2 = S.Py, Angle = S.RightAngle, Turn = Turns[Turn].Right;
                }
            }
            const std::int32_t Levels = std::min(figures::EstimatedLevels, Age - 1);
            std::vector<TExactEnds> Exact;
            Recurse(Age, Age - Levels - 1, X1, Y1, X2, Y2, Angle, Exact);
            std::vector<figures::TEstimatedSegment> Estimated(Exact.size());
            figures::EstimateDragon(Age, Levels, X1, Y1, X2, Y2, Turn, Estimated.data());
            ASSERT_EQ(Exact.size(), std::size_t{1} << Levels);
            for (std::size_t I = 0; I < Exact.size(); ++I)
                for (const double Error :
                     {Exact[I].X1 - Estimated[I].X1, Exact[I].Y1 - Estimated[I].Y1, Exact[I].X2 - Estimated[I].X2,
                      Exact[I].Y2 - Estimated[I].Y2})
                    Worst = std::max(Worst, std::fabs(Error));
        }
    }
    EXPECT_LT(Worst, Proven) << Worst;
    // The estimates do differ from the recursion's values, so the check looks at something.
    EXPECT_GT(Worst, 0);
}

// The estimates' real errors, against the recursion's values: every sub-curve EstimatedLevels
// levels above the drawn segments (the segment order's estimates), and every call two levels
// above them with the corners of its halves estimated from its own estimated corner (the
// raster walk's), at Ages where the last segments are shorter than a pixel. The largest
// error keeps within the bound DragonTurns.h proves, and a thousand times inside
// EstimateSlack; the curve's own points never bring an estimate near enough to a half to
// round otherwise than the recursion's value (measured down to Age 32 near the lines x = 352.5
// and y = 367.5, the only ones through exact halves).
struct TEstimateErrors {
    double Worst = 0;

    void Compare(double Exact, double Estimate) { Worst = std::max(Worst, std::fabs(Exact - Estimate)); }
};

void MeasureSubCurves(const std::vector<figures::TTurn>& Turns, std::int32_t Age, std::int32_t Level, double X1,
                      double Y1, double X2, double Y2, double Angle, std::uint32_t Turn, TEstimateErrors& Order,
                      TEstimateErrors& Raster)
{
    Level = Level + 1;
    const figures::TTurn& T = Turns[Turn];
    if (Level == Age - figures::EstimatedLevels) {
        std::vector<TExactEnds> Exact;
        Recurse(Age, Level - 1, X1, Y1, X2, Y2, Angle, Exact);
        std::vector<figures::TEstimatedSegment> Estimated(Exact.size());
        figures::EstimateDragon(Age, figures::EstimatedLevels, X1, Y1, X2, Y2, Turn, Estimated.data());
        for (std::size_t I = 0; I < Exact.size(); ++I) {
            Order.Compare(Exact[I].X1, Estimated[I].X1);
            Order.Compare(Exact[I].Y1, Estimated[I].Y1);
            Order.Compare(Exact[I].X2, Estimated[I].X2);
            Order.Compare(Exact[I].Y2, Estimated[I].Y2);
        }
    }
    const literal::TDragonStep S = literal::DragonStep(X1, Y1, X2, Y2, Angle);
    if (Level + 2 == Age) {
        const figures::TPoint P = figures::EstimatedCorner(X1, Y1, X2, Y2, T);
        Raster.Compare(S.Px, P.X);
        Raster.Compare(S.Py, P.Y);
        const literal::TDragonStep Left = literal::DragonStep(X1, Y1, S.Px, S.Py, S.LeftAngle);
        const figures::TPoint QLeft = figures::EstimatedCorner(X1, Y1, P.X, P.Y, Turns[T.Left]);
        Raster.Compare(Left.Px, QLeft.X);
        Raster.Compare(Left.Py, QLeft.Y);
        const literal::TDragonStep Right = literal::DragonStep(X2, Y2, S.Px, S.Py, S.RightAngle);
        const figures::TPoint QRight = figures::EstimatedCorner(X2, Y2, P.X, P.Y, Turns[T.Right]);
        Raster.Compare(Right.Px, QRight.X);
        Raster.Compare(Right.Py, QRight.Y);
        return;
    }
    MeasureSubCurves(Turns, Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle, T.Left, Order, Raster);
    MeasureSubCurves(Turns, Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle, T.Right, Order, Raster);
}

TEST(DragonEstimate, ErrorsOverWholeCurvesStayFarInsideTheSlack)
{
    TEstimateErrors Order, Raster;
    for (const std::int32_t Age : {19, 20, 21})
        MeasureSubCurves(figures::TurnTable(Age), Age, 0, figures::DragonStartX1, figures::DragonStartY1,
                         figures::DragonStartX2, figures::DragonStartY2, 0, 0, Order, Raster);
    const std::pair<const char*, TEstimateErrors> Walks[] = {{"segment order", Order}, {"raster walk", Raster}};
    for (const auto& [Name, Errors] : Walks) {
        SCOPED_TRACE(Name);
        EXPECT_GT(Errors.Worst, 0);
        EXPECT_LT(Errors.Worst, figures::EstimateErrorBound(figures::EstimatedLevels));
        EXPECT_LT(Errors.Worst * 1000, figures::EstimateSlack) << Errors.Worst;
    }
}

// Corners put within a rounding of a half on purpose, from segments of the last levels' size
// at every turn of a deep Age: some estimates round otherwise than the exact corner, which is
// what the slack is for. Every one of those must be caught (not rounded surely at
// EstimateSlack); and each lies some way from its half, so a slack of 0 would let it through.
TEST(DragonEstimate, TheSlackCatchesEveryEstimateThatRoundsWrongly)
{
    const std::vector<figures::TTurn> Turns = figures::TurnTable(21);
    std::mt19937_64 Rng(20261224);
    std::uniform_real_distribution<double> Place(100, 600), Size(-1.5, 1.5), Fraction(0, 1);
    std::int64_t Wrong = 0, Passed = 0;
    double Farthest = 0;
    for (int Trial = 0; Trial < 200000; ++Trial) {
        const figures::TTurn& T = Turns[Rng() % Turns.size()];
        double X1 = Place(Rng), Y1 = Place(Rng);
        double X2 = X1 + Size(Rng), Y2 = Y1 + Size(Rng);
        // Shift the segment so that the corner's x falls on a half (to within the roundings).
        const double Cx = figures::CornerX(figures::Fold(X1, Y1, X2, Y2), T);
        const double Shift = std::floor(Cx) + 0.5 - Cx;
        X1 += Shift;
        X2 += Shift;
        const double Exact = figures::CornerX(figures::Fold(X1, Y1, X2, Y2), T);
        const double Estimate = figures::EstimatedCorner(X1, Y1, X2, Y2, T).X;
        std::int32_t N = 0;
        const bool Sure = figures::RoundsSurely(Estimate, N);
        if (N == static_cast<std::int32_t>(figures::Round(Exact)))
            continue;
        ++Wrong;
        Passed += Sure ? 1 : 0;
        Farthest = std::max(Farthest, 0.5 - std::fabs(Estimate - N));
    }
    EXPECT_GT(Wrong, 0) << "no estimate rounds wrongly, so the slack is not looked at";
    EXPECT_EQ(Passed, 0) << "of " << Wrong << " estimates that round wrongly";
    EXPECT_GT(Farthest, 0) << "a slack of 0 would let a wrong rounding through";
    EXPECT_LT(Farthest, figures::EstimateSlack);
}

// Both walks judge every estimate by RoundsSurely. Values a hair inside EstimateSlack of a half
// are refused and those a hair outside it taken, on either side of a whole number and of zero:
// a slack shrunk by a thousandth of itself, or dropped, takes the first; one grown by as much
// refuses the second.
TEST(DragonEstimate, RoundsSurelyRefusesEveryValueWithinTheSlackOfAHalf)
{
    const double Slack = figures::EstimateSlack;
    for (const std::int32_t Whole : {-3, 0, 352, 561}) {
        for (const double Side : {-1.0, 1.0}) {
            SCOPED_TRACE("whole number " + std::to_string(Whole) + (Side < 0 ? ", below" : ", above"));
            std::int32_t N = 0;
            EXPECT_FALSE(figures::RoundsSurely(Whole + Side * (0.5 - Slack * (1 - 1e-3)), N));
            EXPECT_EQ(N, Whole);
            EXPECT_TRUE(figures::RoundsSurely(Whole + Side * (0.5 - Slack * (1 + 1e-3)), N));
            EXPECT_EQ(N, Whole);
            EXPECT_FALSE(figures::RoundsSurely(Whole + Side * 0.5, N));
        }
    }
}

}  // namespace
