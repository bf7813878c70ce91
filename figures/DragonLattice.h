#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace figures {

// Which pixels a dragon of an even Age can light at all, whatever its sub-curve.
//
// Each call splits its segment S-E into S-P and E-P, so every drawn segment starts at a point of
// the level above and ends at a new corner: the drawn segments start on the vertices of depth
// Age - 1, and a segment lights its start pixel only when its end rounds elsewhere. At an even
// Age the segments of depth Age - 1 run along the axes with length s = 415 / 2^((Age - 2) / 2)
// and all their vertices lie on the square lattice (145 + a s, 160 + b s); the drawn segments
// are the diagonals from those points, (+-s/2, +-s/2). From Age 18 on s/2 is under a pixel, so
// a drawn segment makes at most one step along each axis and lights its start pixel alone.
// Along x the lattice and the pixel columns are independent of y, so a pixel (x, y) can be lit
// only when column x holds a lattice
// x-coordinate, row y a lattice y-coordinate, and in column x or row y such a coordinate lies
// within s/2 of the pixel's edge (a diagonal that crosses neither the column's edges nor the
// row's stays in the pixel). Columns and rows where every lattice coordinate keeps s/2 from
// both edges make a lattice of pixels that stay white however much of the curve passes
// through them; and a sub-curve reaches only the lattice points within its own extent, which
// rules out more pixels near its rim.
//
// The computed points stray from the lattice by the rounding of the arithmetic, some 1e-12
// pixels at the deepest Ages and provably less than DragonDriftBound (DragonBounds.h), 3.3e-10;
// Slack covers that 30 times over. A point within Slack of an edge counts as both in and across.
// A half step within CrossSlack of reaching an edge counts as crossing it: the drawn segment's
// end lies within the drift of the lattice point moved by the half step. CrossSlack holds the
// drift at the deepest Age walked, and stays under 2^-30, the nearest that a half step s/2 =
// 415 / 2^(Age / 2) from a lattice coordinate comes to an edge it does not reach (145 + an odd
// multiple of 415 / 2^(Age / 2) against k + 1/2: an odd numerator over 2^(Age / 2)); with
// Slack in its place, from Age 54 on such ends would count as crossing and their pixels as
// ones to light, which they never are. Slack also stays under a quarter of s at every
// Age walked, so that of a pixel's coordinates only the first can come within s/2 + Slack of its
// left edge and only the last of its right one.
class TDragonLattice {
public:
    static constexpr double Slack = 1e-8;
    static constexpr double CrossSlack = 5e-10;
    static constexpr std::uint8_t Holds = 1, Crosses = 2;

    // Rules nothing out at an odd Age or below 18. Width and Height bound the pixels asked about.
    TDragonLattice(std::int32_t Age, std::int32_t Width, std::int32_t Height);

    bool RulesOutAny() const { return FSpacing > 0; }

    // Along x or y: whether a lattice coordinate within [Lo, Hi] may round into pixel M (Holds),
    // and whether one of those may, half a spacing to either side, round out of it (Crosses).
    // [Lo, Hi] bounds the sub-curve asked about, so that lattice points it cannot reach do not
    // count. Holds is asked of the span from the pixel's first lattice coordinate to its last,
    // which may claim a pixel that [Lo, Hi] falls between two coordinates of, never the other
    // way. Only the first coordinate can lie within s/2 of the left edge, the next one being s
    // further in, and only the last within s/2 of the right edge; so Crosses asks whether
    // [Lo, Hi] holds one of those two that does.
    std::uint8_t ColumnFlags(std::int64_t M, double Lo, double Hi) const
    {
        return FColumns[static_cast<std::size_t>(M)].Flags(Lo, Hi);
    }
    std::uint8_t RowFlags(std::int64_t M, double Lo, double Hi) const
    {
        return FRows[static_cast<std::size_t>(M)].Flags(Lo, Hi);
    }

    // Whether any segment of this Age can light pixel (X, Y).
    bool CanLightAnywhere(std::int64_t X, std::int64_t Y) const
    {
        return CanLight(FColumns[static_cast<std::size_t>(X)].Flags(), FRows[static_cast<std::size_t>(Y)].Flags());
    }

    // Whether a lattice coordinate of column (row) M lies within Slack of one of its edges:
    // which side of the edge its computed point rounds to only the computed point tells.
    // The edge index k of edge k + 1/2 that it lies on, or -1 (the pixel's right or lower edge
    // before its left or upper one).
    std::int64_t ColumnEdge(std::int64_t M) const { return FColumns[static_cast<std::size_t>(M)].Edge(M); }
    std::int64_t RowEdge(std::int64_t M) const { return FRows[static_cast<std::size_t>(M)].Edge(M); }
    // As ColumnFlags and RowFlags for a sub-curve none of whose vertices on edge FirstOff (the
    // pixel's left or upper one) or LastOff rounds into the pixel, -1 for none: that coordinate
    // then lights nothing there.
    std::uint8_t ColumnFlags(std::int64_t M, double Lo, double Hi, std::int64_t OffEdge) const
    {
        return FColumns[static_cast<std::size_t>(M)].Flags(Lo, Hi, OffEdge == M - 1, OffEdge == M);
    }
    std::uint8_t RowFlags(std::int64_t M, double Lo, double Hi, std::int64_t OffEdge) const
    {
        return FRows[static_cast<std::size_t>(M)].Flags(Lo, Hi, OffEdge == M - 1, OffEdge == M);
    }

    // Whether a pixel with these column and row flags can be lit.
    static bool CanLight(std::uint8_t Column, std::uint8_t Row)
    {
        return (Column & Row & Holds) != 0 && ((Column | Row) & Crosses) != 0;
    }

    // The lattice coordinates of one pixel along one axis: the first and the last, and whether
    // each of them comes within s/2 of its edge.
    struct TPixelPoints {
        double First = std::numeric_limits<double>::infinity();  // none: First > Last
        double Last = -std::numeric_limits<double>::infinity();
        bool FirstCrosses = false, LastCrosses = false;  // a half step within CrossSlack of the edge
        bool FirstOnEdge = false, LastOnEdge = false;  // within Slack of the edge itself

        std::uint8_t Flags(double Lo, double Hi) const
        {
            if (Hi < First || Lo > Last)
                return 0;
            return Holds | ((FirstCrosses && Lo <= First) || (LastCrosses && Hi >= Last) ? Crosses : 0);
        }
        std::uint8_t Flags(double Lo, double Hi, bool FirstOff, bool LastOff) const
        {
            const bool FirstGone = FirstOff && FirstOnEdge, LastGone = LastOff && LastOnEdge;
            if (Hi < First || Lo > Last || (First == Last && (FirstGone || LastGone)))
                return 0;
            return Holds | ((FirstCrosses && !FirstGone && Lo <= First) || (LastCrosses && !LastGone && Hi >= Last)
                                ? Crosses
                                : 0);
        }
        std::int64_t Edge(std::int64_t M) const { return LastOnEdge ? M : FirstOnEdge ? M - 1 : -1; }
        std::uint8_t Flags() const
        {
            return First > Last ? 0 : Holds | (FirstCrosses || LastCrosses ? Crosses : 0);
        }
    };
    // Pixel M's points along the axis whose lattice starts at Origin.
    TPixelPoints PixelPoints(double Origin, std::int64_t M) const;

private:
    double FSpacing = 0;  // s, or 0 where nothing is ruled out
    std::vector<TPixelPoints> FColumns, FRows;
};

}  // namespace figures
