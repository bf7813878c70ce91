#pragma once

#include "figures/Canvas.h"

#include <cstdint>

namespace figures {

// The deepest Age the dragon command accepts: the deepest that draws in under a second
// (bench/DragonBench.cpp measures it; the next, 30, takes about 1.4 s).
inline constexpr std::int32_t DragonAgeMax = 29;

// Shortcuts the walk may take on a TRasterCanvas, each of which provably leaves every pixel as
// the full recursion would: a sub-curve is skipped when it lies wholly outside the buffer, when
// all its end points round to one point, or when every pixel it could reach is black already.
// All are on by default; switching them off one by one is for measuring and testing them.
struct TDragonShortcuts {
    bool SkipOutside = true;
    bool SkipWithinOnePixel = true;
    bool SkipOverBlack = true;
};

// Draws the polyline of depth Age (Age >= 1) on the segment (145, 160)-(560, 160). On a
// TRasterCanvas, or a canvas derived from it that lights pixels as it does, it takes the
// shortcuts, so such a canvas sees only some of the segments, and it ends with the pen where
// the full recursion leaves it; any other canvas gets every segment, in the recursion's order.
void DrawDragon(TCanvas& Canvas, std::int32_t Age, TDragonShortcuts Shortcuts = {});

// The dragon command's drawing steps: clear the area and, for an Age of 1 or more, draw the
// polyline to that depth. Throws std::out_of_range for an Age above DragonAgeMax, before
// drawing anything.
void RunDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age);

}  // namespace figures
