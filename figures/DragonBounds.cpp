#include "figures/DragonBounds.h"

#include <algorithm>
#include <cmath>

namespace figures {

std::array<TExtent, 8> DragonExtentTable(int Depth)
{
    const auto Step = [](std::uint32_t Octant, double Length, double& Dx, double& Dy) {
        const double Angle = Octant * (std::numbers::pi / 4);
        Dx = Length * std::cos(Angle);
        Dy = Length * std::sin(Angle);
    };
    std::array<TExtent, 8> Table;
    for (std::uint32_t Octant = 0; Octant < 8; ++Octant) {
        TExtent E{1e9, -1e9, 1e9, -1e9};
        const auto Unfold = [&](auto& Self, int Level, double X1, double Y1, double X2, double Y2,
                                std::uint32_t Dir, double Length) -> void {
            const double Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
            if (Level == Depth) {
                const double Reach = DragonPieceReach * Length;
                E = {std::min(E.MinX, Mx - Reach), std::max(E.MaxX, Mx + Reach), std::min(E.MinY, My - Reach),
                     std::max(E.MaxY, My + Reach)};
                return;
            }
            // The corner lies half the length from the midpoint, a right angle further on.
            double Dx, Dy;
            Step((Dir + 2) % 8, Length / 2, Dx, Dy);
            const double Px = Mx + Dx, Py = My + Dy;
            Self(Self, Level + 1, X1, Y1, Px, Py, (Dir + 1) % 8, Length / std::numbers::sqrt2);
            Self(Self, Level + 1, X2, Y2, Px, Py, (Dir + 3) % 8, Length / std::numbers::sqrt2);
        };
        double Dx, Dy;
        Step(Octant, 0.5, Dx, Dy);
        Unfold(Unfold, 0, -Dx, -Dy, Dx, Dy, Octant, 1.0);
        Table[Octant] = E;
    }
    return Table;
}

const std::array<TExtent, 8>& DragonExtents()
{
    static const std::array<TExtent, 8> Table = DragonExtentTable(14);
    return Table;
}

double DragonLength(std::int32_t Level)
{
    return DragonFirstLength * std::pow(2.0, -0.5 * (Level - 1));
}

}  // namespace figures
