/*
 * Builds the table breadth first from the angle 0: each pass of the level loop works out the two
 * children of the angles added before it, and an angle met again yields its old index.
 */
#include "figures/DragonTurns.h"

#include "figures/Angles.h"

#include <cmath>
#include <numbers>

namespace figures {

std::vector<TTurn> TurnTable(std::int32_t Age)
{
    std::vector<TTurn> Turns;
    std::vector<double> Angles;
    TAngleIndex Index;
    const auto Find = [&](double Angle) {
        const auto [At, Added] = Index.Intern(Angle);
        if (Added) {
            Angles.push_back(Angle);
            // The % keeps the sign, so a quotient of -1 becomes -1 + 8 = 7, while 8 wraps to 0.
            const auto Octant = static_cast<std::uint32_t>(((std::lround(Angle / (std::numbers::pi / 4)) % 8) + 8) % 8);
            const Extended Cos = std::cos(Extended(Angle) + HalfPi), Sin = std::sin(Extended(Angle) + HalfPi);
            Turns.push_back({Cos, Sin, 0, 0, Octant, static_cast<double>(Cos), static_cast<double>(Sin)});
        }
        return static_cast<std::uint32_t>(At);
    };

    Find(0);
    std::size_t Begin = 0;
    // The angles first met at one level pass their children to the next; the calls of the last
    // level only draw.
    for (std::int32_t Level = 1; Level < Age; ++Level) {
        // Fixed before the loop, since Find appends the next level's angles while it runs.
        const std::size_t End = Angles.size();
        for (std::size_t I = Begin; I < End; ++I) {
            const double Angle = Angles[I];
            const std::uint32_t Left = Find(Extended(Angle) + Extended(FortyFive) * DegToRad);
            const std::uint32_t Right =
                Find(Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad);
            Turns[I].Left = Left;
            Turns[I].Right = Right;
        }
        Begin = End;
    }
    // Angles added by the last pass keep Left and Right at 0, which are not their children.
    return Turns;
}

}  // namespace figures
