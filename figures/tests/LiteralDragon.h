#pragma once

// The dragon recursion written out step by step, with no shortcut of any kind: the oracle that
// the fast walk in figures/Dragon.cpp is held against, pixel for pixel, in tests and benchmarks.

#include "figures/Canvas.h"
#include "figures/Numerics.h"

#include <cmath>
#include <cstdint>

namespace literal {

// One call's step, as the recursion takes it: the midpoint M and the new corner P of the
// segment (X1, Y1)-(X2, Y2) at Angle, each stored as a double, and the angles of its halves.
struct TDragonStep {
    double Mx, My;
    double Px, Py;
    double LeftAngle, RightAngle;
};

inline TDragonStep DragonStep(double X1, double Y1, double X2, double Y2, double Angle)
{
    using figures::DegToRad, figures::Extended, figures::FortyFive, figures::HalfPi, figures::Ninety, figures::Two;
    const double Mx = (Extended(X2) + X1) / Two;
    const double My = (Extended(Y2) + Y1) / Two;
    const double R = std::sqrt((Extended(Mx) - X1) * (Extended(Mx) - X1) + (Extended(My) - Y1) * (Extended(My) - Y1));
    const double Px = Extended(Mx) + Extended(R) * std::cos(Extended(Angle) + HalfPi);
    const double Py = Extended(My) + Extended(R) * std::sin(Extended(Angle) + HalfPi);
    const double LeftAngle = Extended(Angle) + Extended(FortyFive) * DegToRad;
    const double RightAngle = Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad;
    return {Mx, My, Px, Py, LeftAngle, RightAngle};
}

// Level counts up from 0 and the segment is drawn when it reaches Age; every real is stored
// as a double and every formula is evaluated in extended precision.
inline void DrawDragon(figures::TCanvas& Surface, std::int32_t Age, std::int32_t Level, double X1, double Y1,
                       double X2, double Y2, double Angle)
{
    Level = Level + 1;
    if (Level == Age) {
        figures::DrawSegment(Surface, X1, Y1, X2, Y2);
        return;
    }
    const TDragonStep S = DragonStep(X1, Y1, X2, Y2, Angle);
    DrawDragon(Surface, Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle);
    DrawDragon(Surface, Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle);
}

// The dragon command: clear the area, then draw from (145, 160)-(560, 160) for an Age of 1 or more.
inline void RunDragon(figures::TCanvas& Surface, std::int32_t Width, std::int32_t Height, std::int32_t Age)
{
    Surface.Brush.Color = figures::clWhite;
    Surface.Rectangle(0, 0, Width, Height);
    if (Age <= 0)
        return;
    DrawDragon(Surface, Age, 0, 145, 160, 560, 160, 0);
}

}  // namespace literal
