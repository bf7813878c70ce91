#pragma once

#include "figures/Canvas.h"
#include "figures/Drawing.h"
#include "figures/Fields.h"
#include "figures/Random.h"
#include "figures/Raster.h"

#include <cstdint>
#include <stop_token>

namespace figures {

// The tree page's fields, with their initial values. Angles are whole degrees.
struct TTreeFields {
    std::int32_t Age = FieldNamed("SpinEdit2").Initial;
    std::int32_t LeftAngle = FieldNamed("SpinEdit3").Initial;
    std::int32_t RightAngle = FieldNamed("SpinEdit4").Initial;
    std::int32_t RND = FieldNamed("SpinEdit5").Initial;
    std::int32_t Height = FieldNamed("SpinEdit7").Initial;
};

// The shortcuts the walk may take on a raster, each of which provably leaves every pixel and
// the random sequence as the full recursion leaves them: a subtree it passes over has its
// random numbers passed over too. Each has its own switch, so that each can be measured and
// tested alone; all are on by default.
struct TTreeShortcuts {
    bool CacheAngles = true;     // each angle's sine and cosine worked out once (not a skip)
    bool SkipOutside = true;     // subtrees whose reach misses the raster, and segments outside it
    bool ReachAlongAxes = true;  // a narrower reach along an axis the subtree keeps off, for the skips here
    bool SkipRepeats = true;     // with RND 0 or 1, subtrees drawn before from the same start
    bool SkipBlackBlocks = true; // subtrees whose box lies over blocks or tiles known to be black
    bool SkipBlackBoxes = true;  // the same, looking at the box's tiles and pixels
    bool SkipBlackBands = true;  // subtrees whose thin band along their branch is black
    bool LookAhead = true;       // small subtrees followed without drawing to the box of their ends
    bool LookAheadBands = true;  // subtrees on narrow arcs followed so to the band of their ends along their branch
    bool SkipBlackLines = true;  // single segments whose pixels are black already
    bool BranchFirst = true;     // a branch drawn before its subtrees, blackening their way early

    // Every switch off: the walk then draws every segment, as the recursion does.
    static constexpr TTreeShortcuts None()
    {
        return {false, false, false, false, false, false, false, false, false, false, false};
    }
};
// A switch left out of None() would quietly stay on there: a new switch must be added to it.
static_assert(sizeof(TTreeShortcuts) == 11 * sizeof(bool), "None() lists every switch");

// What one tree command leaves for the next: the random sequence, which runs on from tree
// to tree. A page holds one for all its commands; a fresh one starts as at program start.
struct TTreeState {
    TRandom Random;  // seeded with 0, never reseeded
};

// The random numbers a whole tree command of these accepted fields draws from its page's
// sequence: 2^Age - 2, none when it only clears (Age 0 or less, a negative RND).
std::uint64_t NumbersOfTree(const TTreeFields& Fields);

// The tree command's drawing steps after it has coloured the window: clear the area, stop
// on Age <= 0 or RND < 0, otherwise draw the tree from the root (320, 480), its lengths
// drawn from State's random sequence. Throws std::out_of_range for values beyond the ranges
// above, before drawing anything. However it returns, completed or stopped, the sequence is
// left where the whole tree leaves it (two numbers for every call above the last generation),
// so the next tree is the same either way.
//
// RunTree draws the picture on the raster: the walk takes the shortcuts above, so the raster
// sees only some of the segments, and the pen is left where the recursion leaves it.
// StreamTree hands any canvas every segment, in the recursion's order, and is far slower.
TDrawing RunTree(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                 TTreeState& State, std::stop_token Stop = {}, TTreeShortcuts Shortcuts = {});
TDrawing StreamTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                    TTreeState& State, std::stop_token Stop = {});

}  // namespace figures
