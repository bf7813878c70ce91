// Which side of a pixel edge a sub-curve's vertices on it round to (DragonSides.h): its answers,
// kept and found again for translated sub-curves, against the sub-curves walked one by one; the
// translation it rests on, value for value; and its class's bound, a hair either side.

#include "figures/DragonBounds.h"
#include "figures/DragonLattice.h"
#include "figures/DragonSides.h"
#include "figures/DragonTurns.h"
#include "figures/Numerics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using figures::TDragonSides;
using figures::TPoint;
using figures::TTurn;

struct TCall {
    std::int32_t Level;
    TPoint P1, P2;
    std::uint32_t Turn;
};

// The recursion's calls at Level whose sub-curve's reach meets the line Axis = Line (Axis 1: y).
void CallsNear(const std::vector<TTurn>& Turns, const std::vector<double>& Lengths, std::int32_t Level,
               std::int32_t At, TPoint P1, TPoint P2, std::uint32_t Turn, int Axis, double Line,
               std::vector<TCall>& Out)
{
    const figures::TFold F = figures::Fold(P1.X, P1.Y, P2.X, P2.Y);
    const figures::TReach R = figures::SubCurveReach(F.Mx, F.My, Lengths[static_cast<std::size_t>(At - 1)],
                                                     figures::DragonExtents()[Turns[Turn].Octant]);
    if ((Axis == 1 ? R.YHi : R.XHi) < Line - 1e-6 || (Axis == 1 ? R.YLo : R.XLo) > Line + 1e-6)
        return;
    if (At == Level) {
        Out.push_back({Level, P1, P2, Turn});
        return;
    }
    const TTurn& T = Turns[Turn];
    const TPoint P{figures::CornerX(F, T), figures::CornerY(F, T)};
    CallsNear(Turns, Lengths, Level, At + 1, P1, P, T.Left, Axis, Line, Out);
    CallsNear(Turns, Lengths, Level, At + 1, P2, P, T.Right, Axis, Line, Out);
}

// Every end of the calls one level above the drawn segments under the call, in order, with the
// sides of those within TDragonSides::Near of the edge.
void Ends(const std::vector<TTurn>& Turns, std::int32_t Age, std::int32_t Level, TPoint P1, TPoint P2,
          std::uint32_t Turn, std::vector<TPoint>& Out)
{
    if (Level + 1 >= Age) {
        Out.push_back(P1);
        Out.push_back(P2);
        return;
    }
    const figures::TFold F = figures::Fold(P1.X, P1.Y, P2.X, P2.Y);
    const TTurn& T = Turns[Turn];
    const TPoint P{figures::CornerX(F, T), figures::CornerY(F, T)};
    Ends(Turns, Age, Level + 1, P1, P, T.Left, Out);
    Ends(Turns, Age, Level + 1, P2, P, T.Right, Out);
}

std::uint8_t SidesByHand(const std::vector<TPoint>& Points, int Axis, std::int64_t Edge)
{
    std::uint8_t Sides = 0;
    for (const TPoint P : Points) {
        const double A = Axis == 1 ? P.Y : P.X;
        if (std::fabs(A - (Edge + 0.5)) <= TDragonSides::Near)
            Sides |= figures::RoundBoundedCoordinate(A) <= Edge ? TDragonSides::Before : TDragonSides::After;
    }
    return Sides;
}

std::vector<double> Lengths(std::int32_t Age)
{
    std::vector<double> L;
    for (std::int32_t Level = 1; Level <= Age; ++Level)
        L.push_back(figures::DragonLength(Level));
    return L;
}

// The calls a dozen levels above the drawn segments along the two lattice lines through the
// first corner, each asked in turn of one table, so that later ones are found in it: every
// answer is that of the call's own vertices, and some are found.
TEST(DragonSides, AnswersAsTheVerticesOneByOne)
{
    for (const std::int32_t Age : {34, 40, 46}) {
        const std::vector<TTurn> Turns = figures::TurnTable(Age);
        const std::vector<double> L = Lengths(Age);
        TDragonSides Sides(Age, Turns, L);
        std::uint64_t Before = 0, After = 0;
        for (const int Axis : {0, 1}) {
            const double Line = Axis == 1 ? 367.5 : 352.5;
            const std::int64_t Edge = Axis == 1 ? 367 : 352;
            std::vector<TCall> Calls;
            CallsNear(Turns, L, Age - 12, 1, {figures::DragonStartX1, figures::DragonStartY1},
                      {figures::DragonStartX2, figures::DragonStartY2}, 0, Axis, Line, Calls);
            ASSERT_GT(Calls.size(), 100u);
            for (std::size_t I = 0; I < Calls.size(); I += 3) {
                const TCall& C = Calls[I];
                std::vector<TPoint> Points;
                Ends(Turns, Age, C.Level, C.P1, C.P2, C.Turn, Points);
                const std::uint8_t Expected = SidesByHand(Points, Axis, Edge);
                const std::uint8_t Got = Axis == 1 ? Sides.Rows(C.Level, C.P1.X, C.P1.Y, C.P2.X, C.P2.Y, C.Turn, Edge, {})
                                                   : Sides.Columns(C.Level, C.P1.X, C.P1.Y, C.P2.X, C.P2.Y, C.Turn, Edge, {});
                ASSERT_EQ(Got, Expected) << "Age " << Age << ", axis " << Axis << ", call " << I;
                Before += (Expected & TDragonSides::Before) != 0;
                After += (Expected & TDragonSides::After) != 0;
            }
        }
        EXPECT_GT(Sides.Found(), 0u) << "Age " << Age;
        // Both answers occur, so that neither is taken for granted.
        EXPECT_GT(Before, 0u) << "Age " << Age;
        EXPECT_GT(After, 0u) << "Age " << Age;
    }
}

// Two calls of one class stand to each other as translates, value for value, down to the last
// level: the call moved along x by even multiples of the step of its binade keeps every y, and
// every x moves by just that. A move by an odd multiple, which the class tells apart, is not
// promised to.
TEST(DragonSides, AClassIsOneSubCurveMoved)
{
    constexpr std::int32_t Age = 44;
    const std::vector<TTurn> Turns = figures::TurnTable(Age);
    const std::vector<double> L = Lengths(Age);
    std::vector<TCall> Calls;
    CallsNear(Turns, L, Age - 10, 1, {figures::DragonStartX1, figures::DragonStartY1},
              {figures::DragonStartX2, figures::DragonStartY2}, 0, 1, 367.5, Calls);
    int Checked = 0;
    for (std::size_t I = 0; I < Calls.size(); I += 7) {
        const TCall& C = Calls[I];
        const figures::TFold F = figures::Fold(C.P1.X, C.P1.Y, C.P2.X, C.P2.Y);
        const figures::TReach R =
            figures::SubCurveReach(F.Mx, F.My, L[static_cast<std::size_t>(C.Level - 1)], figures::DragonExtents()[Turns[C.Turn].Octant]);
        const std::int32_t Class = TDragonSides::ClassOf(C.P1.X, R.XLo, R.XHi);
        if (Class < 0)
            continue;
        const double Step = std::ldexp(1.0, std::ilogb(C.P1.X) - 52);
        std::vector<TPoint> Original;
        Ends(Turns, Age, C.Level, C.P1, C.P2, C.Turn, Original);
        for (const double Moves : {2.0, -6.0, 2.0 * 1024 * 1024 * 1024, 4096.0 * 1024 * 1024 * 1024}) {
            const double T = Moves * Step;
            const TPoint Q1{C.P1.X + T, C.P1.Y}, Q2{C.P2.X + T, C.P2.Y};
            if (TDragonSides::ClassOf(Q1.X, R.XLo + T, R.XHi + T) != Class)
                continue;
            ASSERT_EQ(Q1.X - C.P1.X, T);
            std::vector<TPoint> Moved;
            Ends(Turns, Age, C.Level, Q1, Q2, C.Turn, Moved);
            for (std::size_t J = 0; J < Original.size(); ++J) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(Moved[J].Y), std::bit_cast<std::uint64_t>(Original[J].Y))
                    << "call " << I << ", move " << Moves << ", end " << J;
                ASSERT_EQ(Moved[J].X, Original[J].X + T) << "call " << I << ", move " << Moves << ", end " << J;
            }
            ++Checked;
        }
        EXPECT_NE(TDragonSides::ClassOf(C.P1.X + Step, R.XLo + Step, R.XHi + Step), Class);
    }
    EXPECT_GT(Checked, 50);
}

// The class's bound on the binade: a reach a hair inside its edges with Spare to spare keeps
// the class, a hair further out loses it; so does a first end below 2 or not finite.
TEST(DragonSides, AClassKeepsItsSpareInsideTheBinade)
{
    struct TCase {
        double B1, Lo, Hi;
        bool Classed;
    };
    const double S = TDragonSides::Spare;
    const TCase Cases[] = {
        {300, 256 + S, 512 - S, true},
        {300, std::nextafter(256 + S, 0.0), 400, false},
        {300, 300, std::nextafter(512 - S, 1e9), false},
        {300, 256 + S * 1.0000001, 512 - S * 1.0000001, true},
        {200, 128 + S, 256 - S, true},
        {200, 128 + S, std::nextafter(256 - S, 1e9), false},
        {3, 2 + S, 4 - S, true},
        {1.5, 1.2, 1.8, false},
        {-300, -400, -290, false},
        {std::nan(""), 300, 400, false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(TDragonSides::ClassOf(C.B1, C.Lo, C.Hi) >= 0, C.Classed) << C.B1 << " in " << C.Lo << " to " << C.Hi;
    // The significand's lowest bit is part of the class.
    EXPECT_NE(TDragonSides::ClassOf(300, 290, 310), TDragonSides::ClassOf(std::nextafter(300.0, 1e9), 290, 310));
    EXPECT_EQ(TDragonSides::ClassOf(300, 290, 310), TDragonSides::ClassOf(300 + std::ldexp(1.0, -43), 290, 310));
}

}  // namespace
