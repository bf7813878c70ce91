#pragma once

#include <cstdint>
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
// pixels at the deepest Ages; Slack covers that a million times over. A point within Slack of
// an edge, or a half step within Slack of reaching one, counts as both in and across.
class TDragonLattice {
public:
    static constexpr double Slack = 1e-6;
    static constexpr std::uint8_t Holds = 1, Crosses = 2;

    // Rules nothing out at an odd Age or below 18. Width and Height bound the pixels asked about.
    TDragonLattice(std::int32_t Age, std::int32_t Width, std::int32_t Height);

    bool RulesOutAny() const { return FSpacing > 0; }

    // Along x (Origin 145) or y (Origin 160): whether a lattice coordinate within [Lo, Hi] may
    // round into pixel M (Holds), and whether one of those may, half a spacing to either side,
    // round out of it (Crosses). [Lo, Hi] bounds the sub-curve asked about, so that lattice
    // points it cannot reach do not count.
    // Pixels that [Lo, Hi] covers whole take the flags of all lattice points, worked out once.
    std::uint8_t ColumnFlags(std::int64_t M, double Lo, double Hi) const
    {
        return Covers(M, Lo, Hi) ? FColumns[static_cast<std::size_t>(M)] : AxisFlags(Origin.X, M, Lo, Hi);
    }
    std::uint8_t RowFlags(std::int64_t M, double Lo, double Hi) const
    {
        return Covers(M, Lo, Hi) ? FRows[static_cast<std::size_t>(M)] : AxisFlags(Origin.Y, M, Lo, Hi);
    }

    // Whether any segment of this Age can light pixel (X, Y), inside the bounds given at the start.
    bool CanLightAnywhere(std::int64_t X, std::int64_t Y) const
    {
        return CanLight(FColumns[static_cast<std::size_t>(X)], FRows[static_cast<std::size_t>(Y)]);
    }

    // Whether a pixel with these column and row flags can be lit.
    static bool CanLight(std::uint8_t Column, std::uint8_t Row)
    {
        return (Column & Row & Holds) != 0 && ((Column | Row) & Crosses) != 0;
    }

    double Spacing() const { return FSpacing; }

    // The start of the first segment, a lattice point.
    static constexpr struct {
        double X, Y;
    } Origin{145, 160};

    std::uint8_t AxisFlags(double AxisOrigin, std::int64_t M, double Lo, double Hi) const;

private:
    static bool Covers(std::int64_t M, double Lo, double Hi) { return Lo <= M - 0.5 - Slack && Hi >= M + 0.5 + Slack; }

    double FSpacing = 0;  // s, or 0 at an odd Age
    double FInverse = 0;  // 1 / s, for a first guess
    std::vector<std::uint8_t> FColumns, FRows;
};

}  // namespace figures
