#pragma once

// Subtrees of the tree grown as the plain recursion grows them, from any base, with every
// choice of the random lengths they may draw: the brute force that the tree's bounds are held
// against.

#include "figures/Canvas.h"
#include "figures/Numerics.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace subtrees {

using figures::Extended;
using figures::TSegment;

// A subtree's place and shape: its branch starts at (X, Y) with length Len (shortened before
// it is drawn) and angle Angle, with Below generations under it; the turns are in radians.
struct TShape {
    std::int32_t X, Y, Len;
    double Angle;
    std::int32_t Below;
    double LeftAngle, RightAngle;
    std::int32_t RND;
};

inline std::int32_t RoundTo32(Extended V)
{
    return static_cast<std::int32_t>(figures::Round(V));
}

// The segments of the subtree in the recursion's order, each child's random number from Next.
inline void Grow(const TShape& S, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle, std::int32_t Below,
                 const std::function<std::int32_t()>& Next, std::vector<TSegment>& Out)
{
    const auto NL = RoundTo32(Extended(Len) - Extended(Len) * figures::Fifth);
    const auto X2 = RoundTo32(Extended(X) + Extended(NL) * std::cos(Extended(Angle)));
    const auto Y2 = RoundTo32(Extended(Y) + Extended(NL) * std::sin(Extended(Angle)));
    if (Below == 0) {
        Out.push_back({X, Y, X2, Y2});
        Out.push_back({X2, Y2, RoundTo32(Extended(X2) + NL * std::cos(Extended(Angle) - S.LeftAngle)),
                       RoundTo32(Extended(Y2) + NL * std::sin(Extended(Angle) - S.LeftAngle))});
        Out.push_back({X2, Y2, RoundTo32(Extended(X2) + NL * std::cos(Extended(Angle) + S.RightAngle)),
                       RoundTo32(Extended(Y2) + NL * std::sin(Extended(Angle) + S.RightAngle))});
        return;
    }
    const std::int32_t LeftLen = NL + Next();
    Grow(S, X2, Y2, LeftLen, static_cast<double>(Extended(Angle) - S.LeftAngle), Below - 1, Next, Out);
    const std::int32_t RightLen = NL + Next();
    Grow(S, X2, Y2, RightLen, static_cast<double>(Extended(Angle) + S.RightAngle), Below - 1, Next, Out);
    Out.push_back({X, Y, X2, Y2});
}

// Calls Visit with the segments of the subtree for every choice of its random numbers when
// there are at most MaxChoices of them; otherwise for the choices all 0, all RND - 1, and
// Samples random ones from a fixed seed.
inline void ForEachGrowth(const TShape& S, const std::function<void(const std::vector<TSegment>&)>& Visit,
                          std::uint64_t MaxChoices = 4096, int Samples = 200)
{
    const std::int32_t Values = S.RND > 1 ? S.RND : 1;
    const int Draws = (2 << S.Below) - 2;
    std::uint64_t Choices = 1;
    for (int I = 0; I < Draws && Choices <= MaxChoices; ++I)
        Choices *= static_cast<std::uint64_t>(Values);
    std::vector<TSegment> Segments;
    const auto Run = [&](const std::function<std::int32_t()>& Next) {
        Segments.clear();
        Grow(S, S.X, S.Y, S.Len, S.Angle, S.Below, Next, Segments);
        Visit(Segments);
    };
    if (Choices <= MaxChoices) {
        for (std::uint64_t Choice = 0; Choice < Choices; ++Choice) {
            std::uint64_t Rest = Choice;
            Run([&] {
                const auto R = static_cast<std::int32_t>(Rest % static_cast<std::uint64_t>(Values));
                Rest /= static_cast<std::uint64_t>(Values);
                return R;
            });
        }
        return;
    }
    Run([] { return 0; });
    Run([&] { return Values - 1; });
    std::mt19937 Rng(12345);
    std::uniform_int_distribution<std::int32_t> Pick(0, Values - 1);
    for (int I = 0; I < Samples; ++I)
        Run([&] { return Pick(Rng); });
}

// The pixels the segments light, relative to (X, Y): drawn on a raster just large enough.
inline std::vector<std::pair<std::int32_t, std::int32_t>> LitPixels(const std::vector<TSegment>& Segments,
                                                                    std::int32_t X, std::int32_t Y)
{
    std::int32_t Left = X, Top = Y, Right = X, Bottom = Y;
    for (const TSegment& S : Segments) {
        Left = std::min({Left, S.X1, S.X2});
        Right = std::max({Right, S.X1, S.X2});
        Top = std::min({Top, S.Y1, S.Y2});
        Bottom = std::max({Bottom, S.Y1, S.Y2});
    }
    figures::TRasterCanvas Raster(Right - Left + 1, Bottom - Top + 1);
    for (const TSegment& S : Segments) {
        Raster.MoveTo(S.X1 - Left, S.Y1 - Top);
        Raster.LineTo(S.X2 - Left, S.Y2 - Top);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> Lit;
    for (std::int32_t PY = 0; PY < Raster.Height(); ++PY)
        for (std::int32_t PX = 0; PX < Raster.Width(); ++PX)
            if (Raster.Pixel(PX, PY) == figures::BlackPixel)
                Lit.push_back({PX + Left - X, PY + Top - Y});
    return Lit;
}

}  // namespace subtrees
