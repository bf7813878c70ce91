#pragma once

// Subtrees of the tree grown by the plain recursion (LiteralTree.h) from any base, with every
// choice of the random lengths they may draw: the brute force that the tree's bounds are held
// against.

#include "LiteralTree.h"
#include "figures/Raster.h"
#include "figures/SegmentLog.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace subtrees {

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

// Each random length the subtree draws, from Next: a choice already in range, so RND is not
// looked at.
struct TChoices {
    const std::function<std::int32_t()>& Choose;
    std::uint32_t Next(std::uint32_t) { return static_cast<std::uint32_t>(Choose()); }
};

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
    const auto Run = [&](const std::function<std::int32_t()>& Next) {
        figures::TSegmentLog Log;
        TChoices Source{Next};
        literal::DrawSubtree(Log, Source, S.RND, S.LeftAngle, S.RightAngle, S.X, S.Y, S.Len, S.Angle, S.Below);
        Visit(Log.Segments());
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
