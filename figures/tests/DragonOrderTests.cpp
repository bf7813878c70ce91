#include "figures/DragonOrder.h"
#include "figures/DragonTurns.h"
#include "figures/Numerics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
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
    const double Mx = (Extended(X2) + X1) / Two;
    const double My = (Extended(Y2) + Y1) / Two;
    const double R = std::sqrt((Extended(Mx) - X1) * (Extended(Mx) - X1) + (Extended(My) - Y1) * (Extended(My) - Y1));
    const double Px = Extended(Mx) + Extended(R) * std::cos(Extended(Angle) + HalfPi);
    const double Py = Extended(My) + Extended(R) * std::sin(Extended(Angle) + HalfPi);
    Recurse(Age, Level, X1, Y1, Px, Py, LeftAngle(Angle), Out);
    Recurse(Age, Level, X2, Y2, Px, Py, RightAngle(Angle), Out);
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
            double X1 = 145, Y1 = 160, X2 = 560, Y2 = 160, Angle = 0;
            std::uint32_t Turn = 0;
            const std::int32_t Top = Age - figures::EstimatedLevels;
            for (std::int32_t Level = 1; Level < Top; ++Level) {
                const double Mx = (Extended(X2) + X1) / Two;
                const double My = (Extended(Y2) + Y1) / Two;
                const double R =
                    std::sqrt((Extended(Mx) - X1) * (Extended(Mx) - X1) + (Extended(My) - Y1) * (Extended(My) - Y1));
                const double Px = Extended(Mx) + Extended(R) * std::cos(Extended(Angle) + HalfPi);
                const double Py = Extended(My) + Extended(R) * std::sin(Extended(Angle) + HalfPi);
                if (Paths() % 2 == 0) {
                    X2 = Px, Y2 = Py, Angle = LeftAngle(Angle), Turn = Turns[Turn].Left;
                } else {
                    X1 = X2, Y1 = Y2, X2 = Px, Y2 = Py, Angle = RightAngle(Angle), Turn = Turns[Turn].Right;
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

}  // namespace
