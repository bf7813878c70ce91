/*
 * Draws a Sierpinski triangle by splitting each triangle at the rounded midpoints of its sides and
 * recursing into the three corner ones. Only the last level draws, so Age 1 gives one triangle and
 * Age 3 gives nine.
 */
#pragma once

// The Sierpinski recursion written out plainly, as the oracle for the level walk.

#include "figures/Canvas.h"

#include <cstdint>

namespace literal {

struct TSierpinski {
    figures::TCanvas& Canvas;
    std::int32_t Age;

    // Level is raised before it is compared, so a walk started at 0 needs an Age of 1 or more to
    // end.
    void Draw(std::int32_t Level, double Ax, double Ay, double Bx, double By, double Cx, double Cy)
    {
        using figures::Extended;
        using figures::Round;
        ++Level;
        if (Level == Age) {
            figures::DrawSegment(Canvas, Ax, Ay, Bx, By);
            figures::DrawSegment(Canvas, Bx, By, Cx, Cy);
            figures::DrawSegment(Canvas, Cx, Cy, Ax, Ay);
            Canvas.Refresh();
            return;
        }
        // Midpoints are rounded at every level, halves to even, and the rounded values feed the
        // next: 10 and 320 give 165, then 10 and 165 give 87.5, stored as 88.
        const double ABx = Round((Extended(Ax) + Bx) / figures::Two), ABy = Round((Extended(Ay) + By) / figures::Two);
        const double BCx = Round((Extended(Bx) + Cx) / figures::Two), BCy = Round((Extended(By) + Cy) / figures::Two);
        const double CAx = Round((Extended(Ax) + Cx) / figures::Two), CAy = Round((Extended(Ay) + Cy) / figures::Two);
        Draw(Level, Ax, Ay, ABx, ABy, CAx, CAy);
        Draw(Level, ABx, ABy, Bx, By, BCx, BCy);
        Draw(Level, CAx, CAy, BCx, BCy, Cx, Cy);
    }
};

inline void DrawSierpinski(figures::TCanvas& Canvas, std::int32_t Age)
{
    TSierpinski{Canvas, Age}.Draw(0, 10, 10, 320, 470, 630, 10);
}

}  // namespace literal
