#include "figures/DragonSides.h"

#include "figures/DragonBounds.h"
#include "figures/Numerics.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace figures {

// The computed vertices lie within DragonDriftBound of the lattice's, and those the lattice
// counts as on an edge within its Slack of it.
static_assert(DragonDriftBound(DragonAgeLimit) + TDragonLattice::Slack < TDragonSides::Near,
              "a vertex on an edge must count as near it");

namespace {

std::uint64_t Mix(std::uint64_t H, std::uint64_t V)
{
    H ^= V + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
    H ^= H >> 31;
    H *= 0xBF58476D1CE4E5B9ull;
    return H ^ (H >> 29);
}

}  // namespace

TDragonSides::TDragonSides(std::int32_t Age, const std::vector<TTurn>& Turns, const std::vector<double>& Lengths)
    : FAge(Age), FTurns(Turns), FLengths(Lengths)
{
}

std::int32_t TDragonSides::ClassOf(double B1, double Lo, double Hi)
{
    if (!(B1 >= 2) || !std::isfinite(B1))
        return -1;
    const int K = std::ilogb(B1);
    // The stored values lie within the reach, and the extended sums rounded to them within a
    // step of a double of it (2^-43 below 1024): a millionth of a pixel to spare holds them.
    const double Low = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + K) << 52);  // 2^K
    if (!(Lo >= Low + Spare && Hi <= 2 * Low - Spare))
        return -1;
    return 2 * K + static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(B1) & 1);
}

template <int Axis>
std::uint8_t TDragonSides::Sides(std::int32_t Level, TPoint P1, TPoint P2, std::uint32_t Turn, std::int64_t Edge,
                                 const std::stop_token& Stop)
{
    const auto A = [](TPoint P) { return Axis == 1 ? P.Y : P.X; };
    const auto B = [](TPoint P) { return Axis == 1 ? P.X : P.Y; };
    const double Line = static_cast<double>(Edge) + 0.5;
    std::uint8_t Found = 0;
    for (const TPoint P : {P1, P2})
        if (std::fabs(A(P) - Line) <= Near)
            Found |= RoundBoundedCoordinate(A(P)) <= Edge ? Before : After;
    // A call one level above the drawn segments: its ends are the only start points.
    if (Level + 1 >= FAge || Found == (Before | After))
        return Found;
    if (Stop.stop_requested())
        return Before | After;
    const TFold F = Fold(P1.X, P1.Y, P2.X, P2.Y);
    const TTurn& T = FTurns[Turn];
    const TReach Reach = SubCurveReach(F.Mx, F.My, FLengths[static_cast<std::size_t>(Level - 1)], FExtents[T.Octant]);
    const std::int32_t Class = Axis == 1 ? ClassOf(P1.X, Reach.XLo, Reach.XHi) : ClassOf(P1.Y, Reach.YLo, Reach.YHi);
    // Outside a class the call is kept by its own coordinates: the very same call asked again.
    const double U = Class >= 0 ? B(P2) - B(P1) : B(P1), V = Class >= 0 ? 0 : B(P2);
    const auto A1 = std::bit_cast<std::uint64_t>(A(P1)), A2 = std::bit_cast<std::uint64_t>(A(P2));
    const auto UBits = std::bit_cast<std::uint64_t>(U), VBits = std::bit_cast<std::uint64_t>(V);
    if (FTable.empty())
        FTable.resize(TableSize);
    const std::uint64_t H = Mix(Mix(Mix(Mix(Mix(A1, A2), UBits), VBits), static_cast<std::uint64_t>(Edge)),
                                (std::uint64_t{Turn} << 32) ^ (static_cast<std::uint64_t>(Level) << 16) ^
                                    (static_cast<std::uint64_t>(Class + 1) << 1) ^ Axis);
    const auto Slot = static_cast<std::size_t>(H & (TableSize - 1));
    {
        const TEntry& E = FTable[Slot];
        if (E.Level == Level && E.Turn == Turn && E.Class == Class && E.Axis == Axis && E.Edge == Edge &&
            std::bit_cast<std::uint64_t>(E.A1) == A1 && std::bit_cast<std::uint64_t>(E.A2) == A2 &&
            std::bit_cast<std::uint64_t>(E.U) == UBits && std::bit_cast<std::uint64_t>(E.V) == VBits) {
            ++FFound;
            return E.Sides;
        }
    }
    const TPoint P{CornerX(F, T), CornerY(F, T)};
    const TPoint Halves[2][2] = {{P1, P}, {P2, P}};
    const std::uint32_t HalfTurns[2] = {T.Left, T.Right};
    for (int H = 0; H < 2 && Found != (Before | After); ++H) {
        const TPoint C1 = Halves[H][0], C2 = Halves[H][1];
        // A half whose reach keeps clear of the edge has no vertex on it.
        const TReach R = SubCurveReach(Mid(C1.X, C2.X), Mid(C1.Y, C2.Y), FLengths[static_cast<std::size_t>(Level)],
                                       FExtents[FTurns[HalfTurns[H]].Octant]);
        const double Lo = Axis == 1 ? R.YLo : R.XLo, Hi = Axis == 1 ? R.YHi : R.XHi;
        if (Hi < Line - Near || Lo > Line + Near)
            continue;
        Found |= Sides<Axis>(Level + 1, C1, C2, HalfTurns[H], Edge, Stop);
    }
    if (Stop.stop_requested())
        return Before | After;
    FTable[Slot] = {A(P1), A(P2), U, V, Edge, Turn, Level, Class, static_cast<std::uint8_t>(Axis), Found};
    return Found;
}

template std::uint8_t TDragonSides::Sides<0>(std::int32_t, TPoint, TPoint, std::uint32_t, std::int64_t,
                                             const std::stop_token&);
template std::uint8_t TDragonSides::Sides<1>(std::int32_t, TPoint, TPoint, std::uint32_t, std::int64_t,
                                             const std::stop_token&);

}  // namespace figures
