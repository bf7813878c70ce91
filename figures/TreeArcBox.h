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
#include <vector>

namespace figures {

// Columns Left..Right and rows Top..Bottom, as offsets from the subtree's base.
struct TReachBox {
    std::int64_t Left, Top, Right, Bottom;
};

// The box round every pixel a subtree can light, whose branch has length NL and Below
// generations under it, from the Below + 2 TSides of its generations measured from the x
// axis (TAngles::AxisSides: branch first, twigs last).
TReachBox ReachByArcs(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, const TSide* Sides);

// ReachByArcs of the boxes asked for last, by their sides and first length: a slot keeps the
// last box that hashed to it; forgetting one only costs time.
class TArcBoxes {
public:
    TReachBox Of(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, std::int32_t Sides, const TSide* First)
    {
        if (FSlots.empty())
            FSlots.resize(SlotCount);
        const std::uint64_t Hash = (static_cast<std::uint64_t>(NL) * 0x9E3779B97F4A7C15ull) ^
                                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Sides)) * 0xC2B2AE3D27D4EB4Full);
        TSlot& Slot = FSlots[(Hash ^ (Hash >> 31)) & (SlotCount - 1)];
        if (Slot.Sides != Sides || Slot.NL != NL)
            Slot = {NL, Sides, ReachByArcs(NL, Below, Growth, First)};
        return Slot.Box;
    }

private:
    static constexpr std::size_t SlotCount = 1 << 12;
    struct TSlot {
        std::int64_t NL = 0;
        std::int32_t Sides = -1;
        TReachBox Box{};
    };
    std::vector<TSlot> FSlots;
};

}  // namespace figures
