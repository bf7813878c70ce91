#pragma once

#include <cstdint>

namespace figures {

// The 32-bit linear congruential sequence: seed := seed * 134775813 + 1 (mod 2^32), and a
// draw returns the upper 32 bits of seed * N.
class TRandom {
public:
    explicit TRandom(std::uint32_t Seed = 0) : FSeed(Seed) {}

    // A whole number from 0 to N - 1; 0 for N = 0, and the seed still advances.
    std::uint32_t Next(std::uint32_t N)
    {
        FSeed = FSeed * Multiplier + Increment;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(FSeed) * N) >> 32);
    }
    // Advances the seed as Count draws would, in time logarithmic in Count.
    void Skip(std::uint64_t Count);
    std::uint32_t Seed() const { return FSeed; }

    static constexpr std::uint32_t Multiplier = 134775813u;
    static constexpr std::uint32_t Increment = 1u;

private:
    std::uint32_t FSeed;
};

}  // namespace figures
