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

// The accepted ranges of the fields. The angles take any 32-bit value, Age and RND anything
// up to their maximum (an Age of 0 or less, or a negative RND, only clears).
// TreeAgeMax is the least depth the page must offer. Most trees of that Age draw in well under a
// second, but not yet all: bench/TreeBench.cpp (BM_TreeSlowest) keeps the slowest fields found,
// of which short nearly parallel lines and lines turning back on themselves, all in one small
// patch, still take over a second.
inline constexpr std::int32_t TreeAgeMax = 24;
inline constexpr std::int32_t TreeRndMax = 1000000;
inline constexpr std::int32_t TreeHeightMin = -1000000;
inline constexpr std::int32_t TreeHeightMax = 1000000;

// Shortcuts the walk takes on a TRasterCanvas, each of which provably leaves every pixel and
// the random sequence as the full recursion leaves them: a subtree is skipped (its random
// numbers passed over) when it cannot reach the buffer or all its segments are empty, when it
// repeats a subtree drawn before (RND of 0 or 1 draws no jitter), or when every pixel it could
// reach is black already. All are on by default; switching them off is for measuring and
// testing them, like CacheAngles, which works out the sine and cosine of each angle once.
struct TTreeShortcuts {
    bool CacheAngles = true;
    bool SkipOutside = true;
    bool SkipRepeats = true;
    bool SkipOverBlack = true;
};

// The tree command's drawing steps after it has coloured the window: clear the area, stop
// on Age <= 0 or RND < 0, otherwise draw the tree from the root (320, 480) with the
// process-wide random sequence. On a TRasterCanvas (or a canvas derived from it that lights
// pixels as it does) the shortcuts are taken, so it sees only some of the segments; any other
// canvas gets every segment, in the recursion's order. Throws std::out_of_range for values
// beyond the ranges above, before drawing anything.
void RunTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
             TTreeShortcuts Shortcuts = {});

}  // namespace figures
