#include "figures/Numerics.h"

#include <cmath>
#include <stdexcept>

namespace figures {

std::int64_t Round(Extended X)
{
    return std::llrint(X);
}

std::int32_t RoundCoordinate(Extended X)
{
    // The halves at either end round to the even neighbour: -2^31 - 0.5 still fits, 2^31 - 0.5 does not.
    if (!(X >= -2147483648.5L && X < 2147483647.5L))
        throw std::range_error("Coordinate out of the 32-bit range");
    return static_cast<std::int32_t>(std::llrint(X));
}

}  // namespace figures
