#include "figures/Tree.h"

#include <stdexcept>

namespace figures {
void RunTree(TCanvas&, std::int32_t, std::int32_t, const TTreeFields&) { throw std::logic_error("tree not built yet"); }
}
