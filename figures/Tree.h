#pragma once

#include "figures/Canvas.h"

#include <cstdint>

namespace figures {

// The tree page's fields, with their initial values. Angles are whole degrees.
struct TTreeFields {
    std::int32_t Age = 1;
    std::int32_t LeftAngle = 25;
    std::int32_t RightAngle = 25;
    std::int32_t RND = 0;
    std::int32_t Height = 120;
};

// The accepted ranges of the fields (the angles take any 32-bit value).
inline constexpr std::int32_t TreeAgeMax = 24;
inline constexpr std::int32_t TreeRndMax = 1000000;
inline constexpr std::int32_t TreeHeightMin = -1000000;
inline constexpr std::int32_t TreeHeightMax = 1000000;

// The tree command's drawing steps after it has coloured the window: clear the area, stop
// on Age <= 0 or RND < 0, otherwise draw the tree from the root (320, 480) with the
// process-wide random sequence. Throws std::out_of_range for values beyond the ranges above.
void RunTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields);

}  // namespace figures
