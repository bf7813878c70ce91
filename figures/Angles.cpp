#include "figures/Angles.h"

#include <algorithm>
#include <cmath>

namespace figures {

std::int32_t TAngles::Of(double Value)
{
    if (FNodes.size() >= MaxAngles)
        return -1;
    const auto [Index, New] = FIndex.Intern(Value);
    if (New)
        FNodes.push_back({Value, std::cos(Extended(Value)), std::sin(Extended(Value))});
    return Index;
}

void TAngles::FindTwigs(TAngle& A)
{
    A.LeftCos = std::cos(Extended(A.Value) - FLeftAngle);
    A.LeftSin = std::sin(Extended(A.Value) - FLeftAngle);
    A.RightCos = std::cos(Extended(A.Value) + FRightAngle);
    A.RightSin = std::sin(Extended(A.Value) + FRightAngle);
    A.TwigsKnown = true;
}

std::pair<Extended, Extended> TAngles::FindSpread(std::int32_t I, std::int32_t Below)
{
    std::pair<Extended, Extended> Result{1, 1};
    if (Below == 0) {
        const TAngle& A = WithTwigs(I);
        Result = {std::max({std::fabs(A.Cos), std::fabs(A.LeftCos), std::fabs(A.RightCos)}),
                  std::max({std::fabs(A.Sin), std::fabs(A.LeftSin), std::fabs(A.RightSin)})};
    } else {
        const std::int32_t L = LeftChild(I), R = RightChild(I);
        if (L >= 0 && R >= 0) {
            const auto [LeftCos, LeftSin] = Spread(L, Below - 1);
            const auto [RightCos, RightSin] = Spread(R, Below - 1);
            Result = {std::max({std::fabs(Node(I).Cos), LeftCos, RightCos}),
                      std::max({std::fabs(Node(I).Sin), LeftSin, RightSin})};
        }
    }
    // Node(I) again: the calls above may have grown the table.
    auto& Known = Node(I).Spread;
    if (Known.size() <= static_cast<std::size_t>(Below))
        Known.resize(static_cast<std::size_t>(Below) + 1, {-1, -1});
    Known[static_cast<std::size_t>(Below)] = Result;
    return Result;
}

std::int32_t TAngles::FindSides(std::int32_t I, std::int32_t Below)
{
    const std::int32_t First = Arcs(I, Below);
    std::int32_t Result = -1;
    if (First >= 0) {
        Result = static_cast<std::int32_t>(FSides.size());
        const Extended Own = FArcs[static_cast<std::size_t>(First)].Centre;
        for (std::int32_t G = 0; G <= Below + 1; ++G) {
            const TCone& Arc = FArcs[static_cast<std::size_t>(First + G)];
            if (Arc.Half >= Pi || std::fabs(std::sin(Arc.Centre - Own)) + Arc.Half > MostSine) {
                FSides.resize(static_cast<std::size_t>(Result));
                Result = -1;
                break;
            }
            FSides.push_back(SideOf(Arc, Own));
        }
    }
    auto& Known = Node(I).Sides;
    if (Known.size() <= static_cast<std::size_t>(Below))
        Known.resize(static_cast<std::size_t>(Below) + 1, -2);
    Known[static_cast<std::size_t>(Below)] = Result;
    return Result;
}

std::int32_t TAngles::FindAxisSides(std::int32_t I, std::int32_t Below)
{
    const std::int32_t First = Arcs(I, Below);
    std::int32_t Result = -1;
    if (First >= 0) {
        Result = static_cast<std::int32_t>(FSides.size());
        bool Narrow = false;
        for (std::int32_t G = 0; G <= Below + 1; ++G) {
            const TCone& Arc = FArcs[static_cast<std::size_t>(First + G)];
            FSides.push_back(Arc.Half >= Pi ? TSide{-1, 1, -1, 1} : SideOf(Arc, 0));
            Narrow |= G > 0 && Arc.Half < Pi;
        }
        // With every generation under the branch turning every way, the sides say next to
        // nothing that Reach() does not.
        if (!Narrow) {
            FSides.resize(static_cast<std::size_t>(Result));
            Result = -1;
        }
    }
    auto& Known = Node(I).AxisSides;
    if (Known.size() <= static_cast<std::size_t>(Below))
        Known.resize(static_cast<std::size_t>(Below) + 1, -2);
    Known[static_cast<std::size_t>(Below)] = Result;
    return Result;
}

// The least and most cosine and sine over an arc, measured from the direction Own.
TSide TAngles::SideOf(const TCone& Arc, Extended Own)
{
    // Widened by far more than the last bits of the arc's sums.
    const Extended Centre = std::remainder(Arc.Centre - Own, 2 * Pi), Half = Arc.Half + 1e-9L;
    const auto Holds = [&](Extended Angle) { return std::fabs(std::remainder(Angle - Centre, 2 * Pi)) <= Half; };
    // Cosine and sine are least and most at the ends of the arc, or where they peak inside it.
    const Extended CosLow = std::cos(Centre - Half), CosHigh = std::cos(Centre + Half);
    const Extended SinLow = std::sin(Centre - Half), SinHigh = std::sin(Centre + Half);
    constexpr double Bits = 1e-12;
    return {Holds(Pi) ? -1.0 : static_cast<double>(std::min(CosLow, CosHigh)) - Bits,
            Holds(0) ? 1.0 : static_cast<double>(std::max(CosLow, CosHigh)) + Bits,
            Holds(-Pi / 2) ? -1.0 : static_cast<double>(std::min(SinLow, SinHigh)) - Bits,
            Holds(Pi / 2) ? 1.0 : static_cast<double>(std::max(SinLow, SinHigh)) + Bits};
}

// The arcs of directions of each generation of the subtree, as for Sides(), worked out
// from the very sines and cosines the walk uses (so they hold whatever the size of the
// angle values): an index of Below + 2 arcs in FArcs, or -1 where the angle table has run out.
std::int32_t TAngles::Arcs(std::int32_t I, std::int32_t Below)
{
    if (static_cast<std::size_t>(Below) < Node(I).Arcs.size() && Node(I).Arcs[static_cast<std::size_t>(Below)] != -2)
        return Node(I).Arcs[static_cast<std::size_t>(Below)];
    std::int32_t Result = -1;
    if (Below == 0) {
        const TAngle& A = WithTwigs(I);
        const TCone Own = Direction(A.Cos, A.Sin);
        const TCone Twigs = Union(Direction(A.LeftCos, A.LeftSin), Direction(A.RightCos, A.RightSin));
        Result = static_cast<std::int32_t>(FArcs.size());
        FArcs.push_back(Own);
        FArcs.push_back(Twigs);
    } else {
        const std::int32_t L = LeftChild(I), R = RightChild(I);
        const std::int32_t LeftArcs = L >= 0 && R >= 0 ? Arcs(L, Below - 1) : -1;
        const std::int32_t RightArcs = LeftArcs >= 0 ? Arcs(R, Below - 1) : -1;
        if (RightArcs >= 0) {
            Result = static_cast<std::int32_t>(FArcs.size());
            FArcs.push_back(Direction(Node(I).Cos, Node(I).Sin));
            for (std::int32_t G = 0; G <= Below; ++G)
                FArcs.push_back(Union(FArcs[static_cast<std::size_t>(LeftArcs + G)],
                                      FArcs[static_cast<std::size_t>(RightArcs + G)]));
        }
    }
    auto& Known = Node(I).Arcs;
    if (Known.size() <= static_cast<std::size_t>(Below))
        Known.resize(static_cast<std::size_t>(Below) + 1, -2);
    Known[static_cast<std::size_t>(Below)] = Result;
    return Result;
}

TAngles::TCone TAngles::Direction(Extended Cos, Extended Sin)
{
    return {std::atan2(Sin, Cos), 0};
}

// An arc holding both arcs: B's centre is taken on the nearer side of A's.
TAngles::TCone TAngles::Union(TCone A, TCone B)
{
    if (A.Half >= Pi || B.Half >= Pi)
        return {0, Pi};
    const Extended Delta = std::remainder(B.Centre - A.Centre, 2 * Pi);
    const Extended Low = std::min(-A.Half, Delta - B.Half), High = std::max(A.Half, Delta + B.Half);
    if (High - Low >= Pi)
        return {0, Pi};  // wide arcs are of no use to the walk, and need no care
    return {A.Centre + (Low + High) / 2, (High - Low) / 2};
}

}  // namespace figures
