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

// A rectangle of whole pixels, Left..Right by Top..Bottom.
struct TDragonWindow {
    std::int32_t Left, Top, Right, Bottom;
};

// The box of pixels that every segment drawn under a call on (X1, Y1)-(X2, Y2) stays in, at
// any depth: the ideal dragon on a segment stays within (1 + sqrt 2) / 2 of its length of the
// midpoint, and the computed one strays from it by a relative 5e-6 in length and 3.3e-10
// pixels in place at most down to depth 60 (figures/DragonBounds.h, DragonDriftBound);
// rounded ends lie in [ceil(v - 1/2), floor(v + 1/2)], and a line stays in the box of its ends.
inline TDragonWindow DragonWindowReach(double X1, double Y1, double X2, double Y2)
{
    using figures::Extended;
    const Extended Mx = (Extended(X1) + X2) / 2, My = (Extended(Y1) + Y2) / 2;
    const Extended Length = std::sqrt((Extended(X2) - X1) * (Extended(X2) - X1) + (Extended(Y2) - Y1) * (Extended(Y2) - Y1));
    const Extended Reach = (1 + std::sqrt(Extended(2))) / 2 * Length * (1 + 1e-5L) + 1e-9L;
    return {static_cast<std::int32_t>(std::ceil(Mx - Reach - 0.5L)), static_cast<std::int32_t>(std::ceil(My - Reach - 0.5L)),
            static_cast<std::int32_t>(std::floor(Mx + Reach + 0.5L)),
            static_cast<std::int32_t>(std::floor(My + Reach + 0.5L))};
}

// The recursion above pruned to a window: a call whose every drawn pixel lies outside Window
// (DragonWindowReach) is not walked; every other call is the recursion's own, so the window's
// pixels are the recursion's. Cheap enough for a few pixels at Ages the whole recursion
// cannot reach.
inline void DrawDragonInWindow(figures::TCanvas& Surface, const TDragonWindow& Window, std::int32_t Age,
                               std::int32_t Level, double X1, double Y1, double X2, double Y2, double Angle)
{
    Level = Level + 1;
    if (Level == Age) {
        figures::DrawSegment(Surface, X1, Y1, X2, Y2);
        return;
    }
    const TDragonWindow Reach = DragonWindowReach(X1, Y1, X2, Y2);
    if (Reach.Right < Window.Left || Reach.Left > Window.Right || Reach.Bottom < Window.Top || Reach.Top > Window.Bottom)
        return;
    const TDragonStep S = DragonStep(X1, Y1, X2, Y2, Angle);
    DrawDragonInWindow(Surface, Window, Age, Level, X1, Y1, S.Px, S.Py, S.LeftAngle);
    DrawDragonInWindow(Surface, Window, Age, Level, X2, Y2, S.Px, S.Py, S.RightAngle);
}

}  // namespace literal
