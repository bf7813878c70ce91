#include "figures/DragonBounds.h"
#include "figures/DragonLattice.h"
#include "figures/Numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

using figures::Extended;
using figures::TDragonLattice;

double Spacing(std::int32_t Age)
{
    return std::ldexp(415.0, -(Age - 2) / 2);
}

// The flags along one axis by their definition: every lattice coordinate near pixel M, one by one.
std::uint8_t FlagsByHand(double Origin, double S, std::int64_t M, double Lo, double Hi)
{
    std::uint8_t Flags = 0;
    const auto Near = static_cast<std::int64_t>(std::floor((M - Origin) / S));
    for (std::int64_t A = Near - static_cast<std::int64_t>(2 / S) - 2; A <= Near + static_cast<std::int64_t>(2 / S) + 2; ++A) {
        const double X = Origin + static_cast<double>(A) * S;
        if (X < Lo || X > Hi || X < M - 0.5 - TDragonLattice::Slack || X > M + 0.5 + TDragonLattice::Slack)
            continue;
        Flags |= TDragonLattice::Holds;
        if (X - S / 2 <= M - 0.5 + TDragonLattice::CrossSlack || X + S / 2 >= M + 0.5 - TDragonLattice::CrossSlack)
            Flags |= TDragonLattice::Crosses;
    }
    return Flags;
}

// The flags against the plain count, with ranges that end on a lattice coordinate, a hair
// either side of one, or anywhere: Crosses exactly as counted, Holds whenever counted and
// otherwise only for a range that falls between two coordinates of the pixel.
TEST(DragonLattice, AxisFlagsFollowTheirDefinition)
{
    std::mt19937_64 Rng(20261222);
    for (const std::int32_t Age : {18, 20, 24, 28, 32}) {
        const TDragonLattice Lattice(Age, 642, 480);
        ASSERT_TRUE(Lattice.RulesOutAny());
        const double S = Spacing(Age);
        std::uniform_int_distribution<std::int64_t> Pixel(0, 479);
        std::uniform_real_distribution<double> Offset(-3, 3);
        for (int Trial = 0; Trial < 4000; ++Trial) {
            const std::int64_t M = Pixel(Rng);
            const double Origin = Trial % 2 == 0 ? figures::DragonStartX1 : figures::DragonStartY1;
            auto End = [&](double Around) {
                const double Snapped = Origin + std::round((Around - Origin) / S) * S;
                switch (Trial / 2 % 4) {
                    case 0: return Snapped;
                    case 1: return Snapped + 1e-12;
                    case 2: return Snapped - 1e-12;
                    default: return Around;
                }
            };
            double Lo = End(M + Offset(Rng)), Hi = End(M + Offset(Rng));
            if (Lo > Hi)
                std::swap(Lo, Hi);
            const std::uint8_t Expected = FlagsByHand(Origin, S, M, Lo, Hi);
            const std::uint8_t Got = Trial % 2 == 0 ? Lattice.ColumnFlags(M, Lo, Hi) : Lattice.RowFlags(M, Lo, Hi);
            SCOPED_TRACE("Age " + std::to_string(Age) + ", pixel " + std::to_string(M));
            ASSERT_EQ(Got & TDragonLattice::Crosses, Expected & TDragonLattice::Crosses) << "[" << Lo << ", " << Hi << "]";
            if (Expected & TDragonLattice::Holds) {
                ASSERT_TRUE(Got & TDragonLattice::Holds) << "[" << Lo << ", " << Hi << "]";
            } else if (Got & TDragonLattice::Holds) {
                ASSERT_EQ(std::floor((Lo - Origin) / S), std::floor((Hi - Origin) / S)) << "[" << Lo << ", " << Hi << "]";
            }
        }
    }
}

// With the coordinate on an edge left out (no vertex on it rounds into the pixel), the flags
// are those of the pixel's other coordinates: Crosses exactly as counted without it, Holds at
// least then. Asked of the rows and columns beside the lattice lines through the first corner,
// y = 367.5 and x = 352.5, with ranges that end on that line, a hair either side or anywhere.
TEST(DragonLattice, AnEdgeLeftOutLightsNothing)
{
    std::mt19937_64 Rng(20261225);
    for (const std::int32_t Age : {20, 34, 48}) {
        const TDragonLattice Lattice(Age, 642, 480);
        const double S = Spacing(Age);
        for (const bool Rows : {false, true}) {
            const std::int64_t Edge = Rows ? 367 : 352;
            const double Origin = Rows ? figures::DragonStartY1 : figures::DragonStartX1;
            EXPECT_EQ(Rows ? Lattice.RowEdge(Edge) : Lattice.ColumnEdge(Edge), Edge);
            EXPECT_EQ(Rows ? Lattice.RowEdge(Edge + 1) : Lattice.ColumnEdge(Edge + 1), Edge);
            std::uniform_real_distribution<double> Offset(-2, 2);
            for (int Trial = 0; Trial < 2000; ++Trial) {
                const std::int64_t M = Edge + Trial % 2;
                const double Around = Edge + 0.5 + (Trial / 2 % 4 == 3 ? Offset(Rng) : 0.0);
                const double Shift = Trial / 2 % 4 == 1 ? 1e-12 : Trial / 2 % 4 == 2 ? -1e-12 : 0.0;
                double Lo = Around + Shift, Hi = M + Offset(Rng);
                if (Lo > Hi)
                    std::swap(Lo, Hi);
                // By hand, every coordinate but the one within Slack of the edge.
                std::uint8_t Expected = 0;
                const auto First = static_cast<std::int64_t>(std::floor((M - 0.5 - Origin) / S)) - 2;
                const auto Last = static_cast<std::int64_t>(std::floor((M + 0.5 - Origin) / S)) + 2;
                for (std::int64_t A = First; A <= Last; ++A) {
                    const double X = Origin + static_cast<double>(A) * S;
                    if (std::fabs(X - (Edge + 0.5)) <= TDragonLattice::Slack)
                        continue;
                    if (X < Lo || X > Hi || X < M - 0.5 - TDragonLattice::Slack || X > M + 0.5 + TDragonLattice::Slack)
                        continue;
                    Expected |= TDragonLattice::Holds;
                    if (X - S / 2 <= M - 0.5 + TDragonLattice::CrossSlack || X + S / 2 >= M + 0.5 - TDragonLattice::CrossSlack)
                        Expected |= TDragonLattice::Crosses;
                }
                const std::uint8_t Got = Rows ? Lattice.RowFlags(M, Lo, Hi, Edge) : Lattice.ColumnFlags(M, Lo, Hi, Edge);
                SCOPED_TRACE("Age " + std::to_string(Age) + ", pixel " + std::to_string(M));
                ASSERT_EQ(Got & TDragonLattice::Crosses, Expected & TDragonLattice::Crosses) << "[" << Lo << ", " << Hi << "]";
                if (Expected & TDragonLattice::Holds) {
                    ASSERT_TRUE(Got & TDragonLattice::Holds) << "[" << Lo << ", " << Hi << "]";
                }
                // Another edge left out changes nothing.
                ASSERT_EQ(Rows ? Lattice.RowFlags(M, Lo, Hi, Edge + 5) : Lattice.ColumnFlags(M, Lo, Hi, Edge + 5),
                          Rows ? Lattice.RowFlags(M, Lo, Hi) : Lattice.ColumnFlags(M, Lo, Hi));
            }
        }
        // A pixel with no coordinate on an edge has none to leave out.
        EXPECT_EQ(Lattice.RowEdge(300), -1) << "Age " << Age;
    }
}

TEST(DragonLattice, RulesOutNothingWhereADrawnSegmentIsLongerThanOneStep)
{
    EXPECT_FALSE(TDragonLattice(16, 642, 480).RulesOutAny());
    EXPECT_FALSE(TDragonLattice(21, 642, 480).RulesOutAny());
    EXPECT_TRUE(TDragonLattice(18, 642, 480).RulesOutAny());
}

// The dragon recursion as written, handing each drawn segment to Leaf together with the
// sub-curves above it, as the walk sees them: midpoint, length and direction.
struct TAncestor {
    double Mx, My;
    std::int32_t Level;
    std::uint32_t Octant;
};

using TLeaf = std::function<void(double, double, double, double, const std::vector<TAncestor>&)>;

void Recurse(std::int32_t Age, std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle,
             std::vector<TAncestor>& Path, const TLeaf& Leaf)
{
    using figures::DegToRad, figures::FortyFive, figures::HalfPi, figures::Ninety, figures::Two;
    Level = Level + 1;
    if (Level == Age) {
        Leaf(X1, Y1, X2, Y2, Path);
        return;
    }
    const double Mx = (Extended(X2) + X1) / Two;
    const double My = (Extended(Y2) + Y1) / Two;
    const auto Octant = static_cast<std::uint32_t>(((std::lround(Angle / (std::numbers::pi / 4)) % 8) + 8) % 8);
    Path.push_back({Mx, My, Level, Octant});
    const double R = std::sqrt((Extended(Mx) - X1) * (Extended(Mx) - X1) + (Extended(My) - Y1) * (Extended(My) - Y1));
    const double Px = Extended(Mx) + Extended(R) * std::cos(Extended(Angle) + HalfPi);
    const double Py = Extended(My) + Extended(R) * std::sin(Extended(Angle) + HalfPi);
    Recurse(Age, Level, X1, Y1, Px, Py, Extended(Angle) + Extended(FortyFive) * DegToRad, Path, Leaf);
    Recurse(Age, Level, X2, Y2, Px, Py, Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad,
            Path, Leaf);
    Path.pop_back();
}

// Every pixel that a drawn segment lights, against the lattice: allowed by the flags of all
// lattice points, and by those within the reach of each of the segment's last eight sub-curves.
// The data must come a hair close to the bound: some lit pixel's start lies within 2% of s of
// keeping half a step from the edge it crosses, so a bound that claimed a few per cent more
// unlit pixels fails here. And the computed starts stray from the lattice by less than the proven drift.
TEST(DragonLattice, EveryPixelTheRecursionLightsIsOneTheLatticeAllows)
{
    constexpr std::int32_t Width = 642, Height = 480;
    for (const std::int32_t Age : {18, 20, 22}) {
        SCOPED_TRACE("Age " + std::to_string(Age));
        const TDragonLattice Lattice(Age, Width, Height);
        const double S = Spacing(Age);
        double Tightest = S, Drift = 0;
        std::int64_t Lit = 0;
        std::vector<TAncestor> Path;
        Recurse(Age, 0, figures::DragonStartX1, figures::DragonStartY1, figures::DragonStartX2, figures::DragonStartY2, 0, Path,
                [&](double X1, double Y1, double X2, double Y2, const std::vector<TAncestor>& Above) {
                    const std::int64_t X = figures::Round(X1), Y = figures::Round(Y1);
                    const double IdealX = figures::DragonStartX1 + std::round((X1 - figures::DragonStartX1) / S) * S;
                    const double IdealY = figures::DragonStartY1 + std::round((Y1 - figures::DragonStartY1) / S) * S;
                    Drift = std::max({Drift, std::fabs(X1 - IdealX), std::fabs(Y1 - IdealY)});
                    const bool CrossesX = figures::Round(X2) != X, CrossesY = figures::Round(Y2) != Y;
                    if (!(CrossesX || CrossesY) || X < 0 || X >= Width || Y < 0 || Y >= Height)
                        return;
                    ++Lit;
                    if (CrossesX)
                        Tightest = std::min(Tightest, S / 2 - std::fabs((X2 > X1 ? X + 0.5 : X - 0.5) - IdealX));
                    if (CrossesY)
                        Tightest = std::min(Tightest, S / 2 - std::fabs((Y2 > Y1 ? Y + 0.5 : Y - 0.5) - IdealY));
                    ASSERT_TRUE(Lattice.CanLightAnywhere(X, Y)) << "pixel " << X << ", " << Y;
                    for (std::size_t K = Above.size() > 8 ? Above.size() - 8 : 0; K < Above.size(); ++K) {
                        const TAncestor& A = Above[K];
                        const figures::TReach Reach = figures::SubCurveReach(
                            A.Mx, A.My, figures::DragonLength(A.Level), figures::DragonExtents()[A.Octant]);
                        ASSERT_TRUE(TDragonLattice::CanLight(Lattice.ColumnFlags(X, Reach.XLo, Reach.XHi),
                                                             Lattice.RowFlags(Y, Reach.YLo, Reach.YHi)))
                            << "pixel " << X << ", " << Y << " from the sub-curve at level " << A.Level;
                    }
                });
        EXPECT_GT(Lit, 1000);
        EXPECT_LT(Tightest, S * 0.02);
        EXPECT_LT(Drift, figures::DragonDriftBound(Age));
    }
}

// The drawn segment at the end of a random path down the recursion of depth Age, its start
// (X1, Y1) and its end, as the recursion computes them.
struct TSegment {
    double X1, Y1, X2, Y2;
};
TSegment RandomDrawnSegment(std::int32_t Age, std::mt19937_64& Rng)
{
    using figures::DegToRad, figures::FortyFive, figures::HalfPi, figures::Ninety, figures::Two;
    double X1 = figures::DragonStartX1, Y1 = figures::DragonStartY1, X2 = figures::DragonStartX2,
           Y2 = figures::DragonStartY2, Angle = 0;
    for (std::int32_t Level = 1; Level < Age; ++Level) {
        const double Mx = (Extended(X2) + X1) / Two, My = (Extended(Y2) + Y1) / Two;
        const double R = std::sqrt((Extended(Mx) - X1) * (Extended(Mx) - X1) + (Extended(My) - Y1) * (Extended(My) - Y1));
        const double Px = Extended(Mx) + Extended(R) * std::cos(Extended(Angle) + HalfPi);
        const double Py = Extended(My) + Extended(R) * std::sin(Extended(Angle) + HalfPi);
        if (Rng() % 2 == 0) {
            X2 = Px, Y2 = Py, Angle = Extended(Angle) + Extended(FortyFive) * DegToRad;
        } else {
            X1 = X2, Y1 = Y2, X2 = Px, Y2 = Py;
            Angle = Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad;
        }
    }
    return {X1, Y1, X2, Y2};
}

// At the deepest Ages the recursion is too long to run whole: random paths down to a drawn
// segment show the same drift.
TEST(DragonLattice, DeepStartsStayOnTheLattice)
{
    std::mt19937_64 Rng(7);
    for (const std::int32_t Age : {26, 30, 32, 34}) {
        const double S = Spacing(Age);
        double Drift = 0;
        for (int Trial = 0; Trial < 3000; ++Trial) {
            const auto [X1, Y1, X2, Y2] = RandomDrawnSegment(Age, Rng);
            Drift = std::max({Drift, std::fabs(X1 - figures::DragonStartX1 - std::round((X1 - figures::DragonStartX1) / S) * S),
                              std::fabs(Y1 - figures::DragonStartY1 - std::round((Y1 - figures::DragonStartY1) / S) * S)});
        }
        EXPECT_LT(Drift, figures::DragonDriftBound(Age)) << "Age " << Age;
    }
}

// A drawn segment's end at the deepest even Ages, down random paths: it lies on the lattice
// moved by a half step along both axes, within the drift that CrossSlack holds.
TEST(DragonLattice, DeepEndsStayWithinTheCrossingSlackOfAHalfStep)
{
    std::mt19937_64 Rng(11);
    for (const std::int32_t Age : {54, 56, 58, 60}) {
        const double S = Spacing(Age), Half = S / 2;
        double Drift = 0;
        for (int Trial = 0; Trial < 2000; ++Trial) {
            const auto [X1, Y1, X2, Y2] = RandomDrawnSegment(Age, Rng);
            const auto Off = [&](double V, double Origin) {
                return std::fabs(V - Origin - Half - std::round((V - Origin - Half) / S) * S);
            };
            Drift = std::max({Drift, Off(X2, figures::DragonStartX1), Off(Y2, figures::DragonStartY1)});
        }
        EXPECT_LT(Drift, figures::DragonDriftBound(Age)) << "Age " << Age;
        EXPECT_LT(Drift, TDragonLattice::CrossSlack) << "Age " << Age;
    }
}

// At the deepest even Ages a half step that misses an edge misses it by 2^-(Age / 2) at least:
// the nearest misses, found column by column, count as crossing nothing.
TEST(DragonLattice, HalfStepsThatMissAnEdgeCrossNothing)
{
    for (const std::int32_t Age : {54, 56, 58, 60}) {
        const TDragonLattice Lattice(Age, 642, 480);
        const double S = Spacing(Age), Half = S / 2, Miss = std::ldexp(1.0, -Age / 2);
        std::int32_t Nearest = 0;
        for (std::int64_t M = 0; M < 642; ++M) {
            const auto P = Lattice.PixelPoints(figures::DragonStartX1, M);
            if (P.First > P.Last)
                continue;
            // Exact: a few dozen bits each.
            const double ToLeft = P.First - Half - (M - 0.5), ToRight = M + 0.5 - (P.Last + Half);
            ASSERT_TRUE(ToLeft <= 0 || ToLeft >= Miss) << "Age " << Age << ", column " << M;
            ASSERT_TRUE(ToRight <= 0 || ToRight >= Miss) << "Age " << Age << ", column " << M;
            if (ToLeft == Miss) {
                ++Nearest;
                EXPECT_FALSE(P.FirstCrosses) << "Age " << Age << ", column " << M;
            }
            if (ToRight == Miss) {
                ++Nearest;
                EXPECT_FALSE(P.LastCrosses) << "Age " << Age << ", column " << M;
            }
        }
        EXPECT_GT(Nearest, 0) << "Age " << Age;
    }
}

// A pixel's points where the slacks decide, lattices placed so that a point lies a hair inside
// or outside its slack of where it would count: a half step from it within CrossSlack of the
// pixel's left (right) edge crosses it, and a point within Slack outside the pixel still
// belongs to it.
// A slack shrunk or dropped fails the cases a hair inside, one grown fails those a hair outside.
TEST(DragonLattice, PixelPointsTakeTheSlackExactly)
{
    constexpr std::int32_t Age = 20;
    const TDragonLattice Lattice(Age, 16, 16);
    const double S = Spacing(Age), Half = S / 2, Slack = TDragonLattice::Slack;
    const double CrossSlack = TDragonLattice::CrossSlack;
    constexpr std::int64_t M = 10;
    const double Left = M - 0.5, Right = M + 0.5;
    for (const double Hair : {1 - 1e-3, 1 + 1e-3}) {
        SCOPED_TRACE(Hair < 1 ? "a hair inside the slack" : "a hair outside it");
        const bool Inside = Hair < 1;
        const auto First = Lattice.PixelPoints(Left + Half + CrossSlack * Hair, M);
        EXPECT_EQ(First.FirstCrosses, Inside);
        EXPECT_FALSE(First.LastCrosses);
        const auto Last = Lattice.PixelPoints(Right - Half - CrossSlack * Hair, M);
        EXPECT_EQ(Last.LastCrosses, Inside);
        EXPECT_FALSE(Last.FirstCrosses);
        const double BelowLeft = Left - Slack * Hair, AboveRight = Right + Slack * Hair;
        EXPECT_EQ(Lattice.PixelPoints(BelowLeft, M).First, Inside ? BelowLeft : BelowLeft + S);
        EXPECT_EQ(Lattice.PixelPoints(AboveRight, M).Last, Inside ? AboveRight : AboveRight - S);
    }
}

}  // namespace
