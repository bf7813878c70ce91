#include "figures/DragonLattice.h"

#include "figures/Integers.h"

#include <algorithm>
#include <cmath>

namespace figures {

TDragonLattice::TDragonLattice(std::int32_t Age, std::int32_t Width, std::int32_t Height)
{
    if (Age % 2 != 0)
        return;
    const double Spacing = std::ldexp(415.0, -(Age - 2) / 2);
    // Only a line of at most one step along each axis lights its start pixel alone.
    if (Spacing / 2 + 2 * Slack >= 1)
        return;
    FSpacing = Spacing;
    FInverse = 1 / FSpacing;
    constexpr double Everywhere = 1e18;
    for (std::int64_t M = 0; M < Width; ++M)
        FColumns.push_back(AxisFlags(Origin.X, M, -Everywhere, Everywhere));
    for (std::int64_t M = 0; M < Height; ++M)
        FRows.push_back(AxisFlags(Origin.Y, M, -Everywhere, Everywhere));
}


std::uint8_t TDragonLattice::AxisFlags(double AxisOrigin, std::int64_t M, double Lo, double Hi) const
{
    // Pixel M takes the coordinates in [M - 1/2, M + 1/2], a tie going either way, and a computed
    // point lies within Slack of its lattice point.
    const double Left = M - 0.5, Right = M + 0.5;
    Lo = std::max(Lo, Left - Slack);
    Hi = std::min(Hi, Right + Slack);
    if (Lo > Hi)
        return 0;
    // AxisOrigin + A s is exact (a few dozen bits), so the first and last A in [Lo, Hi] are settled
    // by exact comparisons after a guess.
    const auto At = [&](std::int64_t A) { return AxisOrigin + static_cast<double>(A) * FSpacing; };
    std::int64_t First = CeilOf((Lo - AxisOrigin) * FInverse);
    while (At(First - 1) >= Lo)
        --First;
    while (At(First) < Lo)
        ++First;
    std::int64_t Last = FloorOf((Hi - AxisOrigin) * FInverse);
    while (At(Last + 1) <= Hi)
        ++Last;
    while (At(Last) > Hi)
        --Last;
    if (First > Last)
        return 0;
    // The coordinates nearest the two edges decide whether any half step leaves the pixel.
    const double Half = FSpacing / 2;
    const bool Across = At(First) - Half <= Left + Slack || At(Last) + Half >= Right - Slack;
    return Holds | (Across ? Crosses : 0);
}

}  // namespace figures
