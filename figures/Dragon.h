#pragma once

#include "figures/Canvas.h"

#include <cstdint>

namespace figures {

inline constexpr std::int32_t DragonAgeMax = 28;

// The dragon command's drawing steps: clear the area and, for an Age of 1 or more, draw the
// polyline to that depth from the segment (145, 160)-(560, 160). Throws std::out_of_range
// for an Age above DragonAgeMax.
void RunDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age);

}  // namespace figures
