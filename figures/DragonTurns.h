#pragma once

// The dragon's turns and folds (not part of the core's interface), shared by its walks.
//
// The angles reach only a few hundred distinct doubles even at depth 60, so each one's extended
// sine and cosine and the angles of its two children are worked out once per run; a walk
// carries an index into that table instead of the angle, and every value it computes is the
// value the plain recursion computes.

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
// the recursion's by less than EstimateSlack (DragonOrder.h) over up to EstimatedLevels levels
// started from the recursion's own values, as DragonOrder.cpp shows.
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

// Round(X) as the integer N, and whether every value within Slack of X rounds to N:
// |X - N| < 1/2 - Slack puts them all strictly within 1/2 of N, whichever way a tie would go.
// X must round into the 32-bit range.
inline bool RoundsSurely(double X, double Slack, std::int32_t& N)
{
    N = static_cast<std::int32_t>(std::lrint(X));
    return std::fabs(X - N) < 0.5 - Slack;
}

}  // namespace figures
