#include "figures/TreeBounds.h"

#include <algorithm>
#include <cmath>

namespace figures {

std::int64_t Reach(std::int64_t NL, std::int32_t Below, const TGrowth& Growth)
{
    std::int64_t Longest = NL < 0 ? -NL : NL;
    std::int64_t Sum = Longest;
    for (std::int32_t I = 0; I < Below; ++I) {
        if (Longest <= Growth.Settled)
            return Sum + (Below - I + 1) * Growth.Settled;
        Longest = Shrink(Longest + Growth.Jitter);
        Sum += Longest;
    }
    return Sum + Longest;
}

TTreeBox TreeReachBox(std::int32_t Height, std::int32_t Age, const TGrowth& Growth)
{
    const std::int64_t R = Reach(Shrink(Height), Age - 1, Growth);
    return {TreeRootX - R, TreeRootY - R, TreeRootX + R, TreeRootY + R};
}

// A branch of length at most N moves its tip by at most A = N Most before rounding (the
// product rounds no higher), and Round keeps that within ceil(A), or within nothing when A
// stays below a half.
std::int64_t ReachAlong(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, Extended Most)
{
    const auto Move = [Most](std::int64_t N) -> std::int64_t {
        const Extended A = Extended(N) * Most;
        if (A < 0.4999L)
            return 0;
        const std::int64_t Nearest = std::llrint(A);  // ceil(A), without switching rounding modes
        return Nearest < A ? Nearest + 1 : Nearest;
    };
    std::int64_t Longest = NL < 0 ? -NL : NL;
    std::int64_t Sum = Move(Longest);
    for (std::int32_t I = 0; I < Below; ++I) {
        if (Longest <= Growth.Settled)
            return Sum + (Below - I + 1) * Move(Growth.Settled);
        Longest = Shrink(Longest + Growth.Jitter);
        Sum += Move(Longest);
    }
    return Sum + Move(Longest);
}

// Every tip is its base moved by N (cos, sin) and rounded: with N within Low..High for its
// generation and the direction within that generation's arc, the move along the branch and
// across it lies between the least and most of N times the cosines and sines of its TSide
// (bilinear in the two, so at the corners), and rounding each coordinate by up to a half adds
// at most (|UX| + |UY|) / 2 to either. The tips of each generation so lie between the sums of
// those bounds over the generations up to it; the band holds them all and the base, and being
// convex the lines between them; a line's pixels lie within a half of it.
bool BandOf(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, const TSide* Sides, double UX, double UY,
            double MaxWidth, TBand& Band)
{
    // Doubles suffice, with a margin far above their rounding at any accepted length.
    constexpr double Margin = 1e-4;
    const double Slack = (std::fabs(UX) + std::fabs(UY)) / 2 + Margin;
    // The tips so far along and across, and all points so far.
    double AlongLeast = 0, AlongMost = 0, AcrossLeast = 0, AcrossMost = 0, U0 = 0, U1 = 0, V0 = 0, V1 = 0;
    std::int64_t Low = NL, High = NL;
    // Each generation's branch, and the last one's twigs, as long as the branches that carry them.
    for (std::int32_t I = 0; I <= Below + 1; ++I) {
        const TSide& Side = Sides[I];
        const auto A = static_cast<double>(Low), B = static_cast<double>(High);
        AlongLeast += std::min({A * Side.CosLeast, A * Side.CosMost, B * Side.CosLeast, B * Side.CosMost}) - Slack;
        AlongMost += std::max({A * Side.CosLeast, A * Side.CosMost, B * Side.CosLeast, B * Side.CosMost}) + Slack;
        AcrossLeast += std::min({A * Side.SinLeast, A * Side.SinMost, B * Side.SinLeast, B * Side.SinMost}) - Slack;
        AcrossMost += std::max({A * Side.SinLeast, A * Side.SinMost, B * Side.SinLeast, B * Side.SinMost}) + Slack;
        U0 = std::min(U0, AlongLeast);
        U1 = std::max(U1, AlongMost);
        V0 = std::min(V0, AcrossLeast);
        V1 = std::max(V1, AcrossMost);
        if (V1 - V0 > MaxWidth)
            return false;  // it only widens
        if (I < Below) {
            Low = Shrink(Low);
            High = Shrink(High + Growth.Jitter);
        }
    }
    const double HalfPixel = 0.5 + Margin;
    Band = {U0 - HalfPixel, U1 + HalfPixel, V0 - HalfPixel, V1 + HalfPixel};
    return true;
}

}  // namespace figures
