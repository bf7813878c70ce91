#pragma once

// Which side of a pixel edge a dragon's vertices on it round to (not part of the core's interface).
//
// When the drawn segments are shorter than a pixel each lights its start pixel at most, and
// they start on the vertices of the last level but one: the ends of the calls one level above
// the drawn segments. Where a lattice line of those vertices (DragonLattice.h) runs along a
// pixel edge k + 1/2 (x = 352.5 and y = 367.5 hold the first corner), which of the pixels k
// and k + 1 a vertex on it lights turns on the rounding of its arithmetic, and only its exact
// value tells; the lattice counts it as both in and across. A sub-curve none of whose vertices
// on the line rounds to k cannot light pixel k across that edge, and likewise for k + 1.
//
// Those values repeat along such a line. Take two calls of one level and one turn with the
// same y-coordinates, Y1 = Y1' and Y2 = Y2', and x-coordinates moved by T, X1' = X1 + T and
// X2' = X2 + T, where T is a multiple of twice the step g of the doubles in a binade
// [2^k, 2^(k+1)) that holds every x of both sub-curves with a little to spare. Then every value
// of the second sub-curve is that of the first with x moved by T:
// - the midpoint's sum X1 + X2 is exact in extended precision (two multiples of g below
//   2^(k+2): 54 bits), the halving too, and its rounding to a multiple of g, ties to even,
//   commutes with a move by an even multiple of g; the y-midpoint is the same;
// - the half length takes Mx - X1 and My - Y1, exact in extended precision and unmoved;
// - the corner Mx + R Cos rounds the unmoved product, then the sum to the extended step g 2^-11
//   of the binade and to g: a move by an even multiple of either step commutes with both
//   roundings, ties to even included, as long as the sums stay in the binade; the y-corner is
//   the same, and so are the turns, which the level and the turn fix.
// So the calls' children stand to each other as they do, and by induction every y below is
// the same, and so is which side of a row edge each vertex rounds to. The condition holds when X2 - X1 (exact, both in one
// binade) is the same, the lowest bit of X1's significand is the same (then X1' - X1 is an
// even multiple of g) and both sub-curves' reach lies in the binade. Columns likewise, with
// the axes' roles changed. The sides found are kept by that key and the edge in a table of
// fixed size, a newer one taking an older one's place; a call outside any class by its own
// coordinates, for the walk asks again of the calls below one it asked of.

#include "figures/DragonLattice.h"
#include "figures/DragonTurns.h"

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace figures {

class TDragonSides {
public:
    // The vertices on the edge rounded to the pixel before it (Before, pixel k) or after it (After).
    static constexpr std::uint8_t Before = 1, After = 2;
    // A vertex counts as on the edge within this distance of it: the lattice's coordinates
    // within its Slack of an edge, and the computed vertices' drift from them.
    static constexpr double Near = 2 * TDragonLattice::Slack;

    // For the walk of depth Age with its turn table; Lengths[Level - 1] the length of a segment
    // at Level (DragonLength).
    TDragonSides(std::int32_t Age, const std::vector<TTurn>& Turns, const std::vector<double>& Lengths);

    // Over the ends of the calls one level above the drawn segments, in the sub-curve of the
    // call at Level (counted, below Age) on (X1, Y1)-(X2, Y2) with turn Turn: the sides that
    // those within Near of the row edge Edge + 1/2 (Columns: the column edge) round to. A
    // stopped walk gets both.
    std::uint8_t Rows(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn,
                      std::int64_t Edge, const std::stop_token& Stop)
    {
        return Sides<1>(Level, {X1, Y1}, {X2, Y2}, Turn, Edge, Stop);
    }
    std::uint8_t Columns(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn,
                         std::int64_t Edge, const std::stop_token& Stop)
    {
        return Sides<0>(Level, {X1, Y1}, {X2, Y2}, Turn, Edge, Stop);
    }

    // The key's class of the other axis's coordinates of a call, its first end's B1 and its
    // reach Lo..Hi along that axis: the binade's exponent and the lowest bit of B1's
    // significand, or -1 where the reach comes within Spare of leaving B1's binade.
    static std::int32_t ClassOf(double B1, double Lo, double Hi);
    static constexpr double Spare = 1e-6;

    // How many answers were found in the table, for tests and measuring.
    std::uint64_t Found() const { return FFound; }

private:
    struct TEntry {
        double A1 = 0, A2 = 0;
        double U = 0, V = 0;  // in a class B2 - B1 and 0, otherwise B1 and B2
        std::int64_t Edge = 0;
        std::uint32_t Turn = 0;
        std::int32_t Level = 0;  // 0: empty
        std::int32_t Class = 0;
        std::uint8_t Axis = 0;
        std::uint8_t Sides = 0;
    };
    static constexpr std::size_t TableSize = std::size_t{1} << 16;

    template <int Axis>
    std::uint8_t Sides(std::int32_t Level, TPoint P1, TPoint P2, std::uint32_t Turn, std::int64_t Edge,
                       const std::stop_token& Stop);

    std::int32_t FAge;
    const std::vector<TTurn>& FTurns;
    const std::vector<double>& FLengths;
    const std::array<TExtent, 8>& FExtents = DragonExtents();
    std::vector<TEntry> FTable;
    std::uint64_t FFound = 0;
};

}  // namespace figures
