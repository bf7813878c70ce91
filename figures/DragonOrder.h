#pragma once

// The dragon's segments in the recursion's order (not part of the core's interface): what a
// canvas that is not the raster gets.

#include "figures/Canvas.h"
#include "figures/Drawing.h"

#include <cstdint>
#include <stop_token>

namespace figures {

// Hands every segment of the polyline of depth Age (1 to DragonAgeLimit, DragonBounds.h) on (X1, Y1)-(X2, Y2) to the canvas,
// in the recursion's order and with its rounded ends, in batches (TCanvas::DrawSegments). A
// stopped drawing hands over what it holds and returns.
TDrawing DrawDragonInOrder(TCanvas& Canvas, std::int32_t Age, double X1, double Y1, double X2, double Y2,
                           const std::stop_token& Stop);

// The quick reckoning of one sub-curve EstimatedLevels levels above the drawn segments (or all
// of a shallower one), from its segment (X1, Y1)-(X2, Y2) and the index of its turn in
// TurnTable(Age): the drawn ends it finds for each of the 2^Levels segments, unrounded, in
// order. For the test of EstimateSlack (DragonTurns.h, with EstimatedLevels).
struct TEstimatedSegment {
    double X1, Y1, X2, Y2;
};
void EstimateDragon(std::int32_t Age, std::int32_t Levels, double X1, double Y1, double X2, double Y2,
                    std::uint32_t Turn, TEstimatedSegment* Out);

}  // namespace figures
