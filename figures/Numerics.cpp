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
    const Extended Nearest = std::nearbyint(X);
    if (!(Nearest >= std::numeric_limits<std::int32_t>::min() &&
          Nearest <= std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Coordinate out of the 32-bit range");
    return static_cast<std::int32_t>(Nearest);
}

}  // namespace figures
