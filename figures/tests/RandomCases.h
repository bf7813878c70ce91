#pragma once

// The random differential tests run a few hundred cases from a fixed seed, the same in every
// run. FIGURES_RANDOM_CASES asks for another number of cases, and FIGURES_RANDOM_SEED for
// another seed ("fresh" for one from the system); the seed in use is part of every failure.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace randomcases {

inline int Count(int Default)
{
    const char* Text = std::getenv("FIGURES_RANDOM_CASES");
    return Text && *Text ? std::atoi(Text) : Default;
}

inline std::uint64_t Seed(std::uint64_t Default)
{
    const char* Text = std::getenv("FIGURES_RANDOM_SEED");
    if (!Text || !*Text)
        return Default;
    if (std::string(Text) == "fresh")
        return (std::uint64_t{std::random_device()()} << 32) | std::random_device()();
    return std::strtoull(Text, nullptr, 10);
}

}  // namespace randomcases
