#pragma once

// The tree walk held against the plain recursion: for presses in a row from a fresh random
// sequence, the same pixels on a raster filled with a colour neither draws, the pen where the
// recursion leaves it and the same random seed after each press.

#include "LiteralTree.h"
#include "Pixels.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/Tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace treecomparison {

// Shows wherever a walk leaves a pixel the command neither clears nor draws.
inline constexpr figures::TColor Sentinel = 0x123456;

// The recursion's presses on a raster of Width x Height whose top left AreaWidth x AreaHeight
// the command clears, worked out once so that many sets of shortcuts can be held against them.
class TRecursion {
public:
    TRecursion(const figures::TTreeFields& Tree, std::int32_t Width, std::int32_t Height, std::int32_t AreaWidth,
               std::int32_t AreaHeight, int Presses = 1)
        : FTree(Tree), FWidth(Width), FHeight(Height), FAreaWidth(AreaWidth), FAreaHeight(AreaHeight)
    {
        figures::TRandom Random;
        for (int Press = 0; Press < Presses; ++Press) {
            FPictures.emplace_back(Width, Height, Sentinel);
            literal::RunTree(FPictures.back(), AreaWidth, AreaHeight, Tree, Random);
            FSeeds.push_back(Random.Seed());
        }
    }

    // The walk from a fresh state over the same presses, with these shortcuts or, with none
    // named, with whatever the walk takes by default.
    testing::AssertionResult WalkMatches(const std::optional<figures::TTreeShortcuts>& Shortcuts = std::nullopt) const
    {
        figures::TTreeState State;
        for (std::size_t Press = 0; Press < FPictures.size(); ++Press) {
            figures::TRasterCanvas Canvas(FWidth, FHeight, Sentinel);
            if (Shortcuts)
                figures::RunTree(Canvas, FAreaWidth, FAreaHeight, FTree, State, {}, *Shortcuts);
            else
                figures::RunTree(Canvas, FAreaWidth, FAreaHeight, FTree, State);
            const figures::TRasterCanvas& Want = FPictures[Press];
            if (testing::AssertionResult Same = pixels::Same(Canvas, Want); !Same)
                return Same << ", press " << Press + 1;
            if (Canvas.PenX() != Want.PenX() || Canvas.PenY() != Want.PenY())
                return testing::AssertionFailure() << "pen at (" << Canvas.PenX() << ", " << Canvas.PenY()
                                                   << ") where (" << Want.PenX() << ", " << Want.PenY()
                                                   << ") was wanted, press " << Press + 1;
            if (State.Random.Seed() != FSeeds[Press])
                return testing::AssertionFailure() << "random seed " << State.Random.Seed() << " where "
                                                   << FSeeds[Press] << " was wanted, press " << Press + 1;
        }
        return testing::AssertionSuccess();
    }

private:
    figures::TTreeFields FTree;
    std::int32_t FWidth, FHeight, FAreaWidth, FAreaHeight;
    std::vector<figures::TRasterCanvas> FPictures;
    std::vector<std::uint32_t> FSeeds;
};

// One comparison, for the tests that try a single set of shortcuts.
inline testing::AssertionResult WalkMatches(const figures::TTreeFields& Tree, std::int32_t Width, std::int32_t Height,
                                            std::int32_t AreaWidth, std::int32_t AreaHeight, int Presses = 1,
                                            const std::optional<figures::TTreeShortcuts>& Shortcuts = std::nullopt)
{
    return TRecursion(Tree, Width, Height, AreaWidth, AreaHeight, Presses).WalkMatches(Shortcuts);
}

}  // namespace treecomparison
