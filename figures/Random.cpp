#include "figures/Random.h"

namespace figures {

void TRandom::Skip(std::uint64_t Count)
{
    // One step is the affine map x -> A x + C (mod 2^32). Squaring it gives the map of 2, 4,
    // 8, ... steps; the maps of the set bits of Count compose into the map of Count steps.
    // All powers of one map commute, so the order of composing does not matter.
    std::uint32_t StepA = Multiplier, StepC = Increment;
    std::uint32_t A = 1, C = 0;
    while (Count != 0) {
        if (Count & 1) {
            A = StepA * A;
            C = StepA * C + StepC;
        }
        StepC = StepA * StepC + StepC;
        StepA = StepA * StepA;
        Count >>= 1;
    }
    FSeed = A * FSeed + C;
}

}  // namespace figures
