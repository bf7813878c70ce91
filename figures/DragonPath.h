#pragma once

// The dragon's corners in the order the curve runs through them (not part of the core's
// interface), for pictures made of lines.

#include "figures/Dragon.h"

#include <cstdint>
#include <stop_token>

namespace figures {

// Hands Corners the first corner (X1, Y1) and then every end of the polyline of depth Age
// (1 or more, checked by the caller) on (X1, Y1)-(X2, Y2), each the double the recursion
// stores, in the curve's order; a sub-curve whose reach lies wholly more than two pixels beyond
// the Width x Height area is passed over, and the corner after it jumped to.
TDrawing TraceDragonCorners(TCornerSink& Corners, std::int32_t Age, double X1, double Y1, double X2, double Y2,
                            std::int32_t Width, std::int32_t Height, const std::stop_token& Stop);

}  // namespace figures
