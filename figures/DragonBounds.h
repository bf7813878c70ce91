#pragma once

// The dragon's bound (not part of the core's interface): the box of pixels into which every
// end point of a sub-curve rounds. A dragon built on a segment of length L stays within
// (1 + sqrt 2) / 2 L (about 1.207 L) of the segment's midpoint: the leaves' midpoints lie
// sqrt 2 / 4 L from it and each leaf is again a dragon on a segment sqrt 2 times shorter, and
// (sqrt 2 / 4) / (1 - 1 / sqrt 2) = (1 + sqrt 2) / 2. Applied a dozen levels further down, to
// every piece of the sub-curve unfolded that far, the same disc bound gives extents about half
// as wide as one disc round the whole. A line between two rounded end points lights pixels
// only inside the box they span (LineModel.h), so the sub-curve lights nothing outside it.

#include "figures/Integers.h"

#include <array>
#include <cstdint>
#include <numbers>

namespace figures {

// The first segment, (145, 160)-(560, 160), from which the curve of every Age unfolds.
inline constexpr double DragonStartX1 = 145, DragonStartY1 = 160, DragonStartX2 = 560, DragonStartY2 = 160;
inline constexpr double DragonFirstLength = DragonStartX2 - DragonStartX1;

// The radius of the disc round a segment's midpoint that holds its dragon, per unit of length.
inline constexpr double DragonPieceReach = (1 + std::numbers::sqrt2) / 2;

// How far a dragon on a segment of length 1 reaches from the segment's midpoint along x and
// y, for a segment in one of the eight directions k 45 degrees.
struct TExtent {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

// The extents of the eight directions, from the unfolding of Depth levels, each piece then
// bounded by its disc: the true reach up to 1.207 / 2^(Depth / 2) of it, and still a bound.
std::array<TExtent, 8> DragonExtentTable(int Depth);
// The table the walk uses (Depth 14), made once for the process.
const std::array<TExtent, 8>& DragonExtents();

// The length of every segment at Level, Level 1 being the first one, from the exact halving by
// sqrt 2 (the walk's own lengths agree with it up to their rounding).
double DragonLength(std::int32_t Level);

// A box of whole pixels, Left..Right by Top..Bottom.
struct TPixelBox {
    std::int64_t Left, Top, Right, Bottom;
};

// The extents hold for the ideal curve; the computed one strays from it by the drift of the
// carried angle and the rounding of the stored coordinates: a relative 1e-13 and a few 1e-13
// pixels per level at most, far inside these margins.
inline constexpr double DragonExtentSlack = 1e-6;
inline constexpr double DragonReachMargin = 1e-9;

// Where every point of the sub-curve on a segment with midpoint (Mx, My), length Length and
// the direction whose extent is E lies, the ideal ones and the computed ones.
struct TReach {
    double XLo, XHi, YLo, YHi;
};

inline TReach SubCurveReach(double Mx, double My, double Length, const TExtent& E)
{
    const double Margin = DragonReachMargin + DragonExtentSlack * Length;
    return {Mx + Length * E.MinX - Margin, Mx + Length * E.MaxX + Margin, My + Length * E.MinY - Margin,
            My + Length * E.MaxY + Margin};
}

// The box of pixels that holds every rounded end point of that sub-curve. Round(v) lies in
// [ceil(v - 1/2), floor(v + 1/2)] whichever way a tie goes, and Round never decreases.
inline TPixelBox SubCurveBox(double Mx, double My, double Length, const TExtent& E)
{
    const TReach R = SubCurveReach(Mx, My, Length, E);
    return {CeilOf(R.XLo - 0.5), CeilOf(R.YLo - 0.5), FloorOf(R.XHi + 0.5), FloorOf(R.YHi + 0.5)};
}

}  // namespace figures
