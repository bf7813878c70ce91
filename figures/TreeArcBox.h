#pragma once

// The box round a subtree from what each of its generations can do (not part of the core's
// interface): a generation's branches (and the last one's twigs) point within an arc of
// directions and have lengths within a range that follows from the subtree's first length,
// so each moves its tips by a whole number of pixels along each axis within bounds of its own,
// and the tips of a generation lie within the sums of those bounds up to it. Where the
// directions of a generation keep to a narrow arc (straight trees, trees whose two turns keep
// one direction sequence, bundles), this box is nearly the box of what the subtree really
// draws, where Reach() in TreeBounds.h takes every direction as possible.

#include "figures/Angles.h"
#include "figures/TreeBounds.h"

#include <cstdint>

namespace figures {

// Columns Left..Right and rows Top..Bottom, as offsets from the subtree's base.
struct TReachBox {
    std::int64_t Left, Top, Right, Bottom;
};

// The box round every pixel a subtree can light, whose branch has length NL and Below
// generations under it, from the Below + 2 TSides of its generations measured from the x
// axis (TAngles::AxisSides: branch first, twigs last).
TReachBox ReachByArcs(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, const TSide* Sides);

}  // namespace figures
