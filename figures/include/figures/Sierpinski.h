#pragma once

#include "figures/Canvas.h"

#include <cstdint>

namespace figures {

// The Sierpinski command's drawing steps: clear the area to white inside its frame, frame
// the fixed 640 x 480 field, and for an Age of 1 or more draw the triangle to that depth.
void RunSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age);

// Outlines the triangles of depth Age (Age >= 1) of the triangle (10, 10), (320, 470), (630, 10).
void DrawSierpinski(TCanvas& Canvas, std::int32_t Age);

// The levels of the figure that earlier commands have made are kept for the process; this
// forgets them, as at program start, so that the next command makes them again.
void ResetSierpinskiLevels();

}  // namespace figures
