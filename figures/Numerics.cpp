#include "figures/Numerics.h"

#include <stdexcept>

namespace figures {

void ThrowCoordinateOutOfRange()
{
    throw std::range_error("Coordinate out of the 32-bit range");
}

}  // namespace figures
