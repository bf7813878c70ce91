#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace figures {

// Every formula is evaluated in x87 extended precision; stored reals are doubles.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "figures need an extended type with a 64-bit significand (x86-64 long double)");

// Constants in the precision in which they enter the formulas.
inline constexpr Extended Fifth = 0.2L;                                    // nearest extended to 0.2
inline constexpr Extended HalfPi = 1.57079632679489661923132169163975144L; // nearest extended to pi/2
inline constexpr double DegToRad = 0.017453292519943295;                   // nearest double to pi/180
inline constexpr double StartAngle = 4.71238898038469;                     // nearest double to 3pi/2
inline constexpr float Two = 2.0f;
inline constexpr float FortyFive = 45.0f;
inline constexpr float Ninety = 90.0f;

// Sets the mode every formula is evaluated in: x87 extended precision, rounding to nearest
// with ties to even. Each program and each test main calls it first; a thread started after it
// starts in the same mode, so the drawing threads compute as their starter does.
void SetArithmeticMode();

// Nearest whole number, an exact half going to the even neighbour (87.5 -> 88, 242.5 -> 242).
// Relies on the round-to-nearest mode that SetArithmeticMode sets.
inline std::int64_t Round(Extended X)
{
    return std::llrint(X);
}

[[noreturn]] void ThrowCoordinateOutOfRange();

// Round() narrowed to a 32-bit coordinate; a value beyond 32 bits throws std::range_error
// rather than wrapping onto some unrelated pixel. Every segment's ends pass through here.
inline std::int32_t RoundCoordinate(Extended X)
{
    // The halves at either end round to the even neighbour: -2^31 - 0.5 still fits, 2^31 - 0.5 does not.
    if (!(X >= -2147483648.5L && X < 2147483647.5L))
        ThrowCoordinateOutOfRange();
    return static_cast<std::int32_t>(std::llrint(X));
}

// Round() narrowed to 32 bits without the check, for a coordinate that a walk's own proven
// bound keeps there (see TreeBounds.h and Dragon.cpp); a double rounds the same as its
// extended value, and without the move to the x87 unit.
inline std::int32_t RoundBoundedCoordinate(Extended X)
{
    return static_cast<std::int32_t>(std::llrint(X));
}
inline std::int32_t RoundBoundedCoordinate(double X)
{
    return static_cast<std::int32_t>(std::lrint(X));
}

}  // namespace figures
