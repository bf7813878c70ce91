#pragma once

// The tree's bounds, as pure functions of a subtree's first length, its depth, the jitter and
// the spread of its directions (not part of the core's interface). Each promises to hold every
// pixel the subtree can light, whatever random lengths it draws; the walk passes over a
// subtree when what they bound is outside the raster or black already, so each is only as
// good as its proof here and the brute-force tests that hold it to it.

#include "figures/Angles.h"
#include "figures/Numerics.h"
#include "figures/Fields.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace figures {

// Why no sum or coordinate leaves 32 bits. Let M = max(|Height|, 5 RND) over the accepted
// fields. Every Len has |Len| <= M: the trunk's is Height, and a child's is NL + r with
// 0 <= r <= RND - 1 and |NL| <= 0.8 |Len| + 0.5, so |NL + r| <= 0.8 M + RND - 0.5 <= M since
// 5 RND <= M. (Left alone the lengths drift towards about 5 RND; they never pass M.) A tip lies
// within |NL| of its base in each coordinate, |cos| and |sin| being at most 1 and the base and
// the bounds X - |NL|, X + |NL| whole numbers, so Round cannot step past them. After Age
// generations and a twig every coordinate lies within (Age + 1) (0.8 M + 0.5) of the root.
inline constexpr std::int32_t TreeRootX = 320;
inline constexpr std::int32_t TreeRootY = 480;
inline constexpr std::int64_t TreeLengthBound =
    std::max<std::int64_t>(std::max<std::int64_t>(-std::int64_t{TreeHeightMin}, TreeHeightMax),
                           5 * std::int64_t{TreeRndMax});
inline constexpr std::int64_t TreeShrunkBound = TreeLengthBound * 4 / 5 + 1;
static_assert(TreeShrunkBound + TreeRndMax <= std::numeric_limits<std::int32_t>::max());
static_assert(TreeRootY + (TreeAgeMax + 1) * TreeShrunkBound <= std::numeric_limits<std::int32_t>::max() &&
                  TreeRootX - (TreeAgeMax + 1) * TreeShrunkBound >= std::numeric_limits<std::int32_t>::min(),
              "a tree at the accepted bounds must keep every coordinate in 32 bits");

// NL := Round(Len - Len * 0.2) in extended precision. The exact 4 Len / 5 has a fraction of
// 0, 1/5, 2/5, 3/5 or 4/5; the extended evaluation is within |Len| 2^-62 of it, nowhere near a
// half, so it rounds to the whole number nearest to 4 Len / 5, which integers give exactly
// (and symmetrically in the sign, as Round is).
constexpr std::int64_t Shrink(std::int64_t Len)
{
    const std::int64_t Magnitude = Len < 0 ? -Len : Len;
    const std::int64_t Shrunk = (4 * Magnitude + 2) / 5;
    return Len < 0 ? -Shrunk : Shrunk;
}

// What a tree's random lengths may add: a child's length is its parent's NL plus a number
// from 0 to Jitter = RND - 1. Lengths above 4 Jitter + 2.5 shrink, and none below that grows
// past it, so from Settled = 4 Jitter + 3 down every generation's bound is Settled (its
// shortening gives 4 Jitter + 2).
struct TGrowth {
    std::int64_t Jitter = 0;
    std::int64_t Settled = 3;
};

constexpr TGrowth GrowthOf(std::int32_t RND)
{
    const std::int64_t Jitter = RND > 1 ? RND - 1 : 0;
    return {Jitter, 4 * Jitter + 3};
}

// How far any point of a subtree whose branch has length NL and Below generations under it
// can lie from its base, in x and in y: the sum of the longest branch each generation can
// have, plus the longest twig.
std::int64_t Reach(std::int64_t NL, std::int32_t Below, const TGrowth& Growth);

// The same bound along one axis, where no branch or twig has a |cos| (or |sin|) above Most.
std::int64_t ReachAlong(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, Extended Most);

// Columns Left..Right and rows Top..Bottom; empty where Left > Right or Top > Bottom.
struct TTreeBox {
    std::int64_t Left, Top, Right, Bottom;
    void Add(std::int64_t X, std::int64_t Y)
    {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
    }
    bool Empty() const { return Left > Right || Top > Bottom; }
    // The longer side, 0 where empty.
    std::int64_t Span() const { return Empty() ? 0 : std::max(Right - Left, Bottom - Top) + 1; }
    // The part inside a raster of Width x Height.
    TTreeBox Within(std::int64_t Width, std::int64_t Height) const
    {
        return {std::max<std::int64_t>(Left, 0), std::max<std::int64_t>(Top, 0), std::min(Right, Width - 1),
                std::min(Bottom, Height - 1)};
    }
    bool operator==(const TTreeBox&) const = default;
};

// The box round every point a whole tree's lines run between, their ends included, and so
// round every pixel it lights: its root within the reach of its trunk, whose length before
// shrinking is Height, with Age - 1 generations under it (not cut to any raster).
TTreeBox TreeReachBox(std::int32_t Height, std::int32_t Age, const TGrowth& Growth);

// A band round a subtree, measured from its base: U0..U1 along its branch's unit direction
// (UX, UY) and V0..V1 across it (across meaning (-UY, UX)). Every pixel the subtree lights
// has its centre in it.
struct TBand {
    double U0, U1, V0, V1;
};

// The band round a subtree whose branch has length NL, direction (UX, UY) and Below
// generations under it, from the Below + 2 TSides of its generations (branch first, twigs
// last); false when the band would be wider across than MaxWidth (it is then of no use).
bool BandOf(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, const TSide* Sides, double UX, double UY,
            double MaxWidth, TBand& Band);

}  // namespace figures
