#pragma once

// Which pixels a line from A to B lights, stated once for the raster that draws it and for
// the walks and the Sierpinski footprint that reason about it (not part of the core's
// interface). It is the cosmetic-line convention of grid-intersection quantisation: along its
// major axis U (x when |dx| >= |dy|) a line lights one pixel per step, at the whole number
// nearest to the ideal line's minor coordinate V, an exact half going to the smaller V (the
// upper of two pixels, or the left one for a steep line), and its last end is left out. So it lights nothing outside the box of its
// ends, nothing at all when they coincide, and only its first end when they lie at most one
// step apart along each axis. The raster steps along the same rule (Raster.cpp); the tests
// hold both to a brute-force statement of it.

#include "figures/Integers.h"

#include <algorithm>
#include <cstdint>

namespace figures {

// Whether a line with these differences of its ends lights at most its first end: its first
// end when it is not empty, nothing when it is. One unsigned comparison per axis.
constexpr bool IsAtMostOneStep(std::int64_t DX, std::int64_t DY)
{
    return static_cast<std::uint64_t>(DX + 1) <= 2 && static_cast<std::uint64_t>(DY + 1) <= 2;
}

constexpr bool IsEmptyLine(std::int64_t DX, std::int64_t DY)
{
    return DX == 0 && DY == 0;
}

// Whether a line with these differences of its ends runs along y: its major axis is x when
// |dx| >= |dy|.
constexpr bool IsSteep(std::int64_t DX, std::int64_t DY)
{
    return (DY < 0 ? -DY : DY) > (DX < 0 ? -DX : DX);
}

// A line seen along its axes from the end with the smaller U, for the exact pixel at any U:
// the one description of a line that the raster draws by (with the steps of LineSteps.h) and
// that the questions about its pixels bound (TSpan below). Working from that end whichever
// way the line runs makes a line and its reverse light the same pixels apart from the
// excluded end.
struct TMajorLine {
    std::int64_t LeftU, LeftV;  // the end with the smaller U
    std::int64_t DU, DV;        // DU > 0 (0 only for a line that lights nothing), |DV| <= DU

    // The line from (U0, V0) to (U1, V1), given along its axes.
    static constexpr TMajorLine Between(std::int64_t U0, std::int64_t V0, std::int64_t U1, std::int64_t V1)
    {
        return U0 < U1 ? TMajorLine{U0, V0, U1 - U0, V1 - V0} : TMajorLine{U1, V1, U0 - U1, V0 - V1};
    }
    // The line from (X0, Y0) to (X1, Y1), along y where Steep (IsSteep) and along x otherwise.
    static constexpr TMajorLine Of(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, bool Steep)
    {
        return Steep ? Between(Y0, X0, Y1, X1) : Between(X0, Y0, X1, Y1);
    }

    // The minor coordinate at U: LeftV + ceil((2 (U - LeftU) DV - DU) / (2 DU)).
    // U lies within the line's own run. Most lines are short enough for 64-bit products.
    std::int64_t MinorAt(std::int64_t U) const
    {
        constexpr std::int64_t Short = std::int64_t{1} << 30;
        if (DU < Short && DV < Short && DV > -Short)
            return LeftV + CeilDiv<std::int64_t>(2 * (U - LeftU) * DV - DU, 2 * DU);
        return LeftV + static_cast<std::int64_t>(
                           CeilDiv<__int128>(__int128{2} * (U - LeftU) * DV - DU, __int128{2} * DU));
    }
};

// A line from its ends in x and y (its TMajorLine), cut along U to a raster of Width x
// Height, for bounding the pixels it may light stripe by stripe without stepping along it.
// The lit minor coordinate at U is the floor or the ceiling of the ideal
// LeftV + (U - LeftU) DV / DU.
// Unlike the raster it keeps the last end: a bound may hold a pixel more, never one fewer.
struct TSpan {
    bool Steep;
    TMajorLine Line;
    std::int64_t First, Last;  // the stretch of U inside the raster; empty if DU = 0
    std::int64_t VLimit;

    TSpan(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2, std::int64_t Width, std::int64_t Height)
        : Steep(IsSteep(X2 - X1, Y2 - Y1)), Line(TMajorLine::Of(X1, Y1, X2, Y2, Steep)),
          First(std::max<std::int64_t>(Line.LeftU, 0)),
          Last(Line.DU == 0 ? -1 : std::min<std::int64_t>(Line.LeftU + Line.DU, (Steep ? Height : Width) - 1)),
          VLimit(Steep ? Width : Height)
    {
    }

    // Whether Stripe(From, To, Low, High) holds for each stripe of U, Size wide and aligned
    // to multiples of Size, that meets Begin..End: From..To is the stripe's part of
    // Begin..End and Low..High (never empty, inside the raster) holds the minor coordinates
    // of the pixels the line could light there. The ideal minor coordinate is monotone along
    // U; Q and R hold its floor and remainder (times DU) at a stripe's start, and a stripe's
    // minor coordinates lie between the floors at its start and at the next stripe's, one
    // more on the far side.
    template <class TStripe>
    bool Covered(std::int64_t Size, std::int64_t Begin, std::int64_t End, TStripe Stripe) const
    {
        const std::int64_t U0 = Line.LeftU, V0 = Line.LeftV, DU = Line.DU, DV = Line.DV;
        std::int64_t U = Begin;
        std::int64_t Q = FloorDiv(V0 * DU + (U - U0) * DV, DU);
        std::int64_t Next = (U / Size + 1) * Size;  // the first stripe may start inside a cell
        std::int64_t NextQ = FloorDiv(V0 * DU + (Next - U0) * DV, DU);
        std::int64_t NextR = V0 * DU + (Next - U0) * DV - NextQ * DU;
        const std::int64_t StepQ = FloorDiv(Size * DV, DU), StepR = Size * DV - StepQ * DU;
        for (;;) {
            const std::int64_t Low = std::max<std::int64_t>(DV >= 0 ? Q : NextQ, 0);
            const std::int64_t High = std::min((DV >= 0 ? NextQ : Q) + 1, VLimit - 1);
            if (Low <= High && !Stripe(U, std::min(Next - 1, End), Low, High))
                return false;
            if (Next > End)
                return true;
            U = Next;
            Q = NextQ;
            Next += Size;
            NextQ += StepQ;
            NextR += StepR;
            if (NextR >= DU) {
                NextR -= DU;
                ++NextQ;
            }
        }
    }
};

}  // namespace figures
