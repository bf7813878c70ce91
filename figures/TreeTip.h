#pragma once

// Where a branch of the tree ends, worked out as the recursion works it out (not part of the
// core's interface): the walk, its look ahead and the command's last pen all round a tip here.

#include "figures/Numerics.h"

#include <cstdint>
#include <utility>

namespace figures {

// A field's whole degrees in radians, stored as a double.
inline double ToRadians(std::int32_t Degrees)
{
    return static_cast<double>(Extended(Degrees) * Extended(DegToRad));
}

// The point NL along (Cos, Sin) from (X, Y), rounded as the recursion rounds it.
inline std::pair<std::int32_t, std::int32_t> Tip(std::int32_t X, std::int32_t Y, std::int32_t NL, Extended Cos,
                                                 Extended Sin)
{
    return {RoundBoundedCoordinate(Extended(X) + Extended(NL) * Cos),
            RoundBoundedCoordinate(Extended(Y) + Extended(NL) * Sin)};
}

}  // namespace figures
