#include "figures/TreeArcBox.h"

#include <algorithm>

namespace figures {

namespace {

// The whole numbers a coordinate can move by when a line of length N (Low <= N <= High) at a
// direction whose cosine (or sine) lies within Least..Most is drawn from a whole-numbered
// base B: the walk rounds B + N c, with the product and the sum in extended precision.
//
// Why. N c lies between the least and most of the four corner products (it is bilinear), and
// the doubles here are exact to within 2^-31 at any accepted length. The extended product
// and sum are within 2^-31 of the exact ones for |B + N c| < 2^32. Round(v), half to even,
// lies within v - 1/2 .. v + 1/2, so the move Round(B + N c) - B is a whole number within
// ceil(m - 1/2 - e) .. floor(M + 1/2 + e) for m, M the least and most products and any
// e above those errors together; Margin is far above them. A move that cannot come near a
// half so gets a single value, however large B is.
struct TMove {
    std::int64_t Least, Most;
};

TMove MoveOf(std::int64_t Low, std::int64_t High, double Least, double Most)
{
    constexpr double Margin = 1e-6;
    const auto A = static_cast<double>(Low), B = static_cast<double>(High);
    const double M0 = A * Least, M1 = A * Most, M2 = B * Least, M3 = B * Most;
    const double Lo = std::min({M0, M1, M2, M3}), Hi = std::max({M0, M1, M2, M3});
    // Ceiling and floor by truncation (the values are far inside 64 bits), without a call.
    const double Up = Lo - 0.5 - Margin, Down = Hi + 0.5 + Margin;
    const auto UpTrunc = static_cast<std::int64_t>(Up), DownTrunc = static_cast<std::int64_t>(Down);
    return {UpTrunc + (static_cast<double>(UpTrunc) < Up ? 1 : 0),
            DownTrunc - (static_cast<double>(DownTrunc) > Down ? 1 : 0)};
}

}  // namespace

// The lengths: a generation's branch is Shrink(NL' + r) for its parent's NL' and 0 <= r <=
// Jitter, and Shrink does not decrease, so every branch of generation G has a length within
// Low(G)..High(G), Low(G + 1) = Shrink(Low(G)) and High(G + 1) = Shrink(High(G) + Jitter)
// (of either sign); the twigs are as long as the branch they grow on. Every point a
// subtree's lines run between is its base or a tip of some generation, and the tips of
// generation G lie within the sums of the moves of generations 0..G; a line lights only
// pixels within the box of its two ends (LineModel.h).
TReachBox ReachByArcs(std::int64_t NL, std::int32_t Below, const TGrowth& Growth, const TSide* Sides)
{
    TReachBox Box{0, 0, 0, 0};
    std::int64_t Low = NL, High = NL;
    std::int64_t XLeast = 0, XMost = 0, YLeast = 0, YMost = 0;
    for (std::int32_t G = 0; G <= Below + 1; ++G) {
        const TSide& Side = Sides[G];
        const TMove X = MoveOf(Low, High, Side.CosLeast, Side.CosMost);
        const TMove Y = MoveOf(Low, High, Side.SinLeast, Side.SinMost);
        XLeast += X.Least;
        XMost += X.Most;
        YLeast += Y.Least;
        YMost += Y.Most;
        if (G == Below + 1) {
            // A twig's end is no other line's start, and a line leaves its last end out: one
            // whose major axis is known (x when |dx| >= |dy|) and whose move along it keeps
            // one sign lights nothing on the row or column of its end. Where |dx| = |dy| the
            // line is diagonal and leaves out both, so either axis will do.
            const std::int64_t MostX = std::max(-X.Least, X.Most), MostY = std::max(-Y.Least, Y.Most);
            const std::int64_t LeastX = X.Least > 0 ? X.Least : X.Most < 0 ? -X.Most : 0;
            const std::int64_t LeastY = Y.Least > 0 ? Y.Least : Y.Most < 0 ? -Y.Most : 0;
            if (LeastX > 0 && LeastX >= MostY)
                (X.Least > 0 ? XMost : XLeast) -= X.Least > 0 ? 1 : -1;
            else if (LeastY > 0 && LeastY >= MostX)
                (Y.Least > 0 ? YMost : YLeast) -= Y.Least > 0 ? 1 : -1;
        }
        Box.Left = std::min(Box.Left, XLeast);
        Box.Right = std::max(Box.Right, XMost);
        Box.Top = std::min(Box.Top, YLeast);
        Box.Bottom = std::max(Box.Bottom, YMost);
        if (G < Below) {
            Low = Shrink(Low);
            High = Shrink(High + Growth.Jitter);
        }
    }
    return Box;
}

}  // namespace figures
