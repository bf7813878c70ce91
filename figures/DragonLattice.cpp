#include "figures/DragonLattice.h"

#include "figures/DragonBounds.h"
#include "figures/Integers.h"

#include <cmath>

namespace figures {

// The computed points stray from the ideal lattice by DragonDriftBound at most.
static_assert(DragonDriftBound(DragonAgeLimit) * 10 < TDragonLattice::Slack,
              "the lattice's slack must hold the computed curve's drift with room to spare");
// A drawn segment's end lies within the drift of its lattice point moved by the half step, so a
// half step within CrossSlack of an edge holds every end that crosses it; and at the deepest
// even Age a half step that does not reach an edge stays 2^-30 from it, outside CrossSlack.
static_assert(DragonDriftBound(DragonAgeLimit) * 1.5 < TDragonLattice::CrossSlack,
              "the crossing slack must hold the computed curve's drift with room to spare");
static_assert(TDragonLattice::CrossSlack < 1.0 / (1 << 30) && DragonAgeLimit <= 60,
              "the crossing slack must stay clear of the half steps that miss an edge");
// At the deepest even Age the spacing is 415 / 2^29; a second coordinate of a pixel could come
// near an edge only were the slack above a quarter of it.
static_assert(4 * TDragonLattice::Slack < DragonFirstLength / (double(1 << 29)),
              "the lattice's slack must stay clear of the spacing at the deepest Age walked");

TDragonLattice::TDragonLattice(std::int32_t Age, std::int32_t Width, std::int32_t Height)
{
    if (Age % 2 != 0)
        return;
    const double Spacing = std::ldexp(DragonFirstLength, -(Age - 2) / 2);
    // Only a line of at most one step along each axis lights its start pixel alone; and only
    // while s/2 keeps well clear of Slack is the first coordinate the only one near its edge.
    if (Spacing / 2 + 2 * Slack >= 1)
        return;
    FSpacing = Spacing;
    for (std::int64_t M = 0; M < Width; ++M)
        FColumns.push_back(PixelPoints(DragonStartX1, M));
    for (std::int64_t M = 0; M < Height; ++M)
        FRows.push_back(PixelPoints(DragonStartY1, M));
}

TDragonLattice::TPixelPoints TDragonLattice::PixelPoints(double Origin, std::int64_t M) const
{
    // Pixel M takes the coordinates in [M - 1/2, M + 1/2], a tie going either way, and a computed
    // point lies within Slack of its lattice point.
    const double Left = M - 0.5, Right = M + 0.5;
    const double Lo = Left - Slack, Hi = Right + Slack;
    // Origin + A s is exact (a few dozen bits), so the first and last A in [Lo, Hi] are settled
    // by exact comparisons after a guess.
    const auto At = [&](std::int64_t A) { return Origin + static_cast<double>(A) * FSpacing; };
    std::int64_t First = CeilOf((Lo - Origin) / FSpacing);
    while (At(First - 1) >= Lo)
        --First;
    while (At(First) < Lo)
        ++First;
    std::int64_t Last = FloorOf((Hi - Origin) / FSpacing);
    while (At(Last + 1) <= Hi)
        ++Last;
    while (At(Last) > Hi)
        --Last;
    TPixelPoints Points;
    if (First > Last)
        return Points;
    const double Half = FSpacing / 2;
    Points.First = At(First);
    Points.Last = At(Last);
    Points.FirstCrosses = Points.First - Half <= Left + CrossSlack;
    Points.LastCrosses = Points.Last + Half >= Right - CrossSlack;
    Points.FirstOnEdge = Points.First <= Left + Slack;
    Points.LastOnEdge = Points.Last >= Right - Slack;
    return Points;
}

}  // namespace figures
