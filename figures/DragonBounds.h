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

// The deepest Age that the walk's bounds below are proven for: deeper, the segments shrink
// towards the rounding step of the coordinates and the computed curve's drift from the ideal
// one (DragonDriftBound) outgrows DragonReachMargin.
inline constexpr std::int32_t DragonAgeLimit = 60;

// How far every end point of depth Level, as the recursion computes it, lies from the ideal
// curve's (exact angles, exact reals). Follow one segment of length L (ideal) down, with
//   phi, the angle between its computed and its ideal direction,
//   lambda, the relative error of its computed length,
//   psi, the angle between its carried angle and its own computed direction,
//   e, the distance of its computed ends from the ideal ones (all as bounds, from 0 at Level 1).
// Its corner is M + R u(angle + pi/2), M the midpoint, R half the length. With V = E - S =
// |V| e^(i(angle - psi)), the unrounded corner is S + V/2 (1 + i e^(i psi)) for the first half
// and E + V/2 (-1 + i e^(i psi)) for the second, and arg(1 + e^(ib)) = b/2,
// |1 + e^(ib)| = 2 cos(b/2): so each half turns by exactly 45 or 135 degrees plus psi/2, its
// length is that of the ideal half times (1 + lambda)(cos(psi/2) -+ sin(psi/2)), within
// (1 + lambda)(1 + psi/2 + psi^2) of it, and the corner lies within
// e + L/2 (2 lambda + 2 phi + psi) of the ideal corner. The roundings then move the corner by at
// most eta = 3 sqrt 2 u + R 2^-52 + R (|angle| + 2) 2^-62: u = 2^-44 is half the step of a
// coordinate below 1024 (DragonTurns.h), taken by M, by R through M and by the corner itself;
// R's own rounding is 2^-53 relative and the extended cosine's argument and value 2^-63 or so.
// Moving an end by eta turns a segment of length l by at most 2 eta / l and changes its
// length by at most eta / l: h = 2 eta / (L / sqrt 2 (1 - lambda - psi)) holds both. The carried
// angle, stored as a double, gains at most eps = the step of a double at |angle| (|angle| <=
// 2.4 (Level + 1)) plus 135 times the error of k (2^-59) and the extended sums' 2^-62 |angle|.
// So, level by level:
//   e' = e + L/2 (2 lambda + 2 phi + psi) + eta,      phi' = phi + psi/2 + h,
//   psi' = psi/2 + eps + h,                            1 + lambda' = (1 + lambda)(1 + psi/2 + psi^2)(1 + h).
// The bound assumes lambda and psi stay small (below a tenth), which it checks.
constexpr double DragonDriftBound(std::int32_t Level)
{
    constexpr double U = 1.0 / (double(1 << 22) * double(1 << 22));  // 2^-44
    constexpr double Ulp52 = U / 256, Ulp62 = U / (256.0 * 1024 * 256);  // 2^-52, 2^-62
    double L = DragonFirstLength, Phi = 0, Psi = 0, Lambda = 0, E = 0;
    for (std::int32_t N = 1; N < Level; ++N) {
        const double Angle = 2.4 * (N + 1);
        double Step = Ulp52 / 2;  // the step of a double at Angle: 2^-53 times the power of 2 above it
        for (double Power = 1; Power <= Angle; Power *= 2)
            Step *= 2;
        const double Eps = Step + 135 * (Ulp52 / 128) + Angle * Ulp62;
        const double R = L * (1 + Lambda) / 2;
        const double Eta = 3 * 1.4142135623730951 * U + R * Ulp52 + R * (Angle + 2) * Ulp62;
        // 1 / sqrt 2 from below for the shorter half in h, from above for the lengths.
        const double Half = L * 0.70710678118654752;
        const double H = 2 * Eta / (L * 0.7071067811865475 * (1 - Lambda - Psi));
        E = E + L / 2 * (2 * Lambda + 2 * Phi + Psi) + Eta;
        const double NewPhi = Phi + Psi / 2 + H;
        const double NewPsi = Psi / 2 + Eps + H;
        Lambda = (1 + Lambda) * (1 + Psi / 2 + Psi * Psi) * (1 + H) - 1;
        Phi = NewPhi;
        Psi = NewPsi;
        L = Half;
        if (!(Lambda < 0.1 && Psi < 0.1))
            return 1e300;  // outside the bound's own assumptions
    }
    return E;
}

// The extents are those of the ideal curve, worked out in doubles on a segment of length 1
// (DragonExtentTable): each of its levels rounds the midpoint, the corner's step (length and
// cosine) and the corner, at most 8 x 2^-53 in all at coordinates below 2, and the disc's
// reach once more; DragonExtentSlack, per unit of length, holds that.
constexpr double DragonExtentTableError(int Depth)
{
    return (8.0 * Depth + 8) / (double(1 << 26) * double(1 << 27));
}
inline constexpr double DragonExtentSlack = 1e-6;
// The computed sub-curve's points lie within DragonDriftBound of the ideal ones, and its
// computed midpoint within that and a coordinate's rounding of the ideal midpoint; so the
// computed points lie within the ideal extents widened by DragonReachMargin.
inline constexpr double DragonReachMargin = 1e-9;
static_assert(DragonExtentTableError(14) * 1000 < DragonExtentSlack,
              "the extents' slack must hold their own rounding with room to spare");
static_assert(2 * DragonDriftBound(DragonAgeLimit) + 2 * 1.4142135623730951 / (double(1 << 22) * double(1 << 22)) <
                  DragonReachMargin,
              "the reach's margin must hold the computed curve's drift down to the deepest Age walked");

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
