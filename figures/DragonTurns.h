#pragma once

// The dragon's turns and folds (not part of the core's interface), shared by its walks.
//
// The angles reach only a few hundred distinct doubles even at depth 60, so each one's extended
// sine and cosine and the angles of its two children are worked out once per run; a walk
// carries an index into that table instead of the angle, and every value it computes is the
// value the plain recursion computes.

#include "figures/DragonBounds.h"
#include "figures/Numerics.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace figures {

struct TTurn {
    Extended Cos = 0;  // cos(Angle + HalfPi)
    Extended Sin = 0;  // sin(Angle + HalfPi)
    std::uint32_t Left = 0;   // the angle of the first half, Angle + 45k
    std::uint32_t Right = 0;  // the angle of the second half, Angle + 90k + 45k
    std::uint32_t Octant = 0; // the nearest multiple of 45 degrees, 0 to 7
    double CosNear = 0;  // Cos and Sin rounded to doubles, for estimates (DragonOrder.cpp)
    double SinNear = 0;
};

// Every angle that a walk of depth Age reaches, the first one (index 0) being the angle 0.
std::vector<TTurn> TurnTable(std::int32_t Age);

// The midpoint M and the half length R of a segment, stored exactly as the recursion stores
// them; the new corner follows from them and the turn (CornerX, CornerY).
struct TFold {
    double Mx;
    double My;
    double R;
};

inline double Mid(double A, double B) { return (Extended(B) + A) / Two; }

inline double HalfLength(double X1, double Y1, double Mx, double My)
{
    const Extended Dx = Extended(Mx) - X1;
    const Extended Dy = Extended(My) - Y1;
    return std::sqrt(Dx * Dx + Dy * Dy);
}

inline TFold Fold(double X1, double Y1, double X2, double Y2)
{
    const double Mx = Mid(X1, X2);
    const double My = Mid(Y1, Y2);
    return {Mx, My, HalfLength(X1, Y1, Mx, My)};
}

inline double CornerX(const TFold& F, const TTurn& Turn) { return Extended(F.Mx) + Extended(F.R) * Turn.Cos; }
inline double CornerY(const TFold& F, const TTurn& Turn) { return Extended(F.My) + Extended(F.R) * Turn.Sin; }

// The corner estimated in double arithmetic, for the last levels of the walks: it strays from
// the recursion's by less than EstimateSlack over up to EstimatedLevels levels started from
// the recursion's own values (the segment order estimates that many, the raster walk two).
inline constexpr std::int32_t EstimatedLevels = 8;
inline constexpr double EstimateSlack = 1e-6;

// Why the estimates stray by less than EstimateSlack. Every coordinate, exact or estimated,
// stays below 1024 in size: the curve stays within 1.21 x 415 < 502 pixels of (352.5, 160)
// (DragonBounds.h), and the estimates within far less than a pixel of it. So a double stored
// from a coordinate is off by at most half its unit in the last place, 2^-44 < 5.7e-14, and
// an extended one by 2^-53; the half lengths are below 256, so theirs are 2^-45 and 2^-54; and
// Cos and Sin are at most 1 in size, their doubles off by 2^-54. Say the four ends of a call
// are off by e at most, each coordinate. Then
// - the midpoint, rounded twice in the recursion and once in the estimate, is off by at most
//   e + 2^-44 + 2^-44 + 2^-53 < e + 1.2e-13;
// - each difference M - X1 by at most 2e + 1.2e-13 + 2^-43 + 2^-53 < 2e + 2.4e-13, so the
//   pair by at most sqrt 2 (2e + 2.4e-13) in length, and so is the half length R before its
//   roundings: those of the recursion are 2^-45 and below, those of the estimate (two squares,
//   a sum and the root, each by 2^-53 relative, R < 256) below 3 x 2^-53 x 256 < 8.6e-14; in
//   all R is off by at most 2.83e + 3.4e-13 + 1.2e-13 < 2.83e + 4.6e-13;
// - the corner M + R Cos is off by the midpoint's error, R's error times |Cos| <= 1, R times
//   the error of Cos's double (< 256 x 2^-54 < 1.5e-14) and its own roundings (the product's
//   2^-45 and the sum's 2^-44 in the estimate, 2^-44 and below in the recursion): at most
//   e + 1.2e-13 + 2.83e + 4.6e-13 + 1.5e-14 + 2.9e-14 + 1.2e-13 < 3.83e + 7.5e-13.
// The errors start at 0 at the sub-curve's first call, so after the K = EstimatedLevels = 8
// levels e < 7.5e-13 (3.83^8 - 1) / 2.83 < 7.5e-13 x 16400 < 1.3e-8, under a seventieth of
// EstimateSlack. An estimate farther than EstimateSlack from every half therefore rounds as
// the recursion's value does.

// The bound above, level by level: e' = 3.83 e + 7.5e-13 from e = 0.
constexpr double EstimateErrorBound(std::int32_t Levels)
{
    double Error = 0;
    for (std::int32_t Level = 0; Level < Levels; ++Level)
        Error = 3.83 * Error + 7.5e-13;
    return Error;
}
static_assert(EstimateErrorBound(EstimatedLevels) < 1.3e-8 && EstimateErrorBound(EstimatedLevels) * 50 < EstimateSlack,
              "the slack must hold the estimates' proven error with room to spare");
// The sizes the proof starts from: coordinates below 1024 and half lengths below 256.
static_assert(DragonPieceReach * DragonFirstLength < 502 &&
                  (DragonStartX1 + DragonStartX2) / 2 + 502 < 1024 && (DragonStartY1 + DragonStartY2) / 2 + 502 < 1024 &&
                  DragonFirstLength / 2 < 256,
              "the estimates' proof assumes the curve's coordinates and lengths stay this small");

struct TPoint {
    double X, Y;
};

inline TPoint EstimatedCorner(double X1, double Y1, double X2, double Y2, const TTurn& Turn)
{
    const double Mx = (X1 + X2) * 0.5, My = (Y1 + Y2) * 0.5;
    const double Dx = Mx - X1, Dy = My - Y1;
    const double R = std::sqrt(Dx * Dx + Dy * Dy);
    return {Mx + R * Turn.CosNear, My + R * Turn.SinNear};
}

// Round(X) of an estimate X as the integer N, and whether the recursion's value, within
// EstimateSlack of X, surely rounds to N too: |X - N| < 1/2 - EstimateSlack puts every value
// that near strictly within 1/2 of N, whichever way a tie would go. Every estimate of both walks
// is judged here, with the one slack that the proof above holds. X must round into the 32-bit
// range.
inline bool RoundsSurely(double X, std::int32_t& N)
{
    N = static_cast<std::int32_t>(std::lrint(X));
    return std::fabs(X - N) < 0.5 - EstimateSlack;
}

}  // namespace figures
