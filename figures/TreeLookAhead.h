#pragma once

// Following a subtree ahead without drawing it (not part of the core's interface): the tips
// and twig ends its lines run between, worked out as the walk draws them, its random numbers
// drawn from the sequence given. The box of those points holds every pixel its lines light,
// and so does the band of them along its branch (EndsBand.h).

#include "figures/Angles.h"
#include "figures/EndsBand.h"
#include "figures/Random.h"
#include "figures/TreeBounds.h"

#include <cstdint>
#include <stop_token>

namespace figures {

// Adds to Box (and, WithBand, to Band) the ends of the subtree whose branch of length NL
// starts at (X, Y) in the direction of Angles' node Node, with Below generations under it,
// drawing its lengths' numbers of Random(RND) from Random as the walk would; false where Stop
// was requested or the angle table has run out (Box and Random then say nothing).
bool FollowAhead(TAngles& Angles, std::int32_t RND, const std::stop_token& Stop, std::int32_t X, std::int32_t Y,
                 std::int32_t NL, std::int32_t Node, std::int32_t Below, TRandom& Random, TTreeBox& Box,
                 TEndsBand* Band);

}  // namespace figures
