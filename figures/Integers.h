#pragma once

// Integer helpers of the drawing core (not part of its interface): exact floor and ceiling
// of quotients, and of doubles that hold whole-number-sized values.

#include <cstdint>

namespace figures {

// floor(Num / Den) and ceil(Num / Den) for Den > 0, in any integer type (also __int128):
// C++ division truncates, so a remainder of the wrong sign moves the quotient by one.
template <class T>
constexpr T FloorDiv(T Num, T Den)
{
    return Num / Den - (Num % Den < 0 ? 1 : 0);
}

template <class T>
constexpr T CeilDiv(T Num, T Den)
{
    return Num / Den + (Num % Den > 0 ? 1 : 0);
}

// floor(V) and ceil(V) for |V| below 2^52: a truncating conversion and a correction, without
// the library call.
inline std::int64_t FloorOf(double V)
{
    const auto T = static_cast<std::int64_t>(V);
    return T - (V < static_cast<double>(T) ? 1 : 0);
}

inline std::int64_t CeilOf(double V)
{
    return -FloorOf(-V);
}

}  // namespace figures
