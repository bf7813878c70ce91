#include "figures/Dragon.h"

#include <stdexcept>

namespace figures {
void RunDragon(TCanvas&, std::int32_t, std::int32_t, std::int32_t) { throw std::logic_error("dragon not built yet"); }
}
