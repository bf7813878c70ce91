#pragma once

// The tree's walk (not part of the core's interface).

#include "figures/Tree.h"

#include <stop_token>

namespace figures {

// Draws the tree of Fields from its root on Canvas, drawing its lengths' numbers from Random.
// Raster is Canvas where that is a raster, on which whole subtrees that cannot change a pixel
// are passed over as Shortcuts allow; null sends every segment to Canvas. True where the walk
// ended early because all the tree can reach had turned black, which leaves Random short of
// where the whole tree would.
bool WalkTree(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TRandom& Random,
              std::stop_token Stop, TTreeShortcuts Shortcuts);

}  // namespace figures
