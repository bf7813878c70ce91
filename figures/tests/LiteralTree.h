#pragma once

// The tree command and its recursion written out plainly, as the oracle for the walk.

#include "figures/Canvas.h"
#include "figures/Random.h"
#include "figures/Tree.h"

#include <cmath>
#include <cstdint>

namespace literal {

// TSource gives each random length as Next(RND), as figures::TRandom does; the brute force of
// the tree's bounds hands in every choice of them instead.
template <class TSource>
struct TTree {
    figures::TCanvas& Canvas;
    TSource& Random;
    std::int32_t Age;
    std::int32_t RND;
    double LeftAngle;
    double RightAngle;

    void Draw(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle)
    {
        using figures::Extended;
        using figures::Round;
        const auto NL = static_cast<std::int32_t>(Round(Extended(Len) - Extended(Len) * figures::Fifth));
        ++Level;
        const auto X2 = static_cast<std::int32_t>(Round(Extended(X) + Extended(NL) * std::cos(Extended(Angle))));
        const auto Y2 = static_cast<std::int32_t>(Round(Extended(Y) + Extended(NL) * std::sin(Extended(Angle))));
        if (Level == Age) {
            figures::DrawSegment(Canvas, X, Y, X2, Y2);
            figures::DrawSegment(Canvas, X2, Y2, Round(Extended(X2) + NL * std::cos(Extended(Angle) - LeftAngle)),
                                 Round(Extended(Y2) + NL * std::sin(Extended(Angle) - LeftAngle)));
            figures::DrawSegment(Canvas, X2, Y2, Round(Extended(X2) + NL * std::cos(Extended(Angle) + RightAngle)),
                                 Round(Extended(Y2) + NL * std::sin(Extended(Angle) + RightAngle)));
            return;
        }
        const auto RandomLength = [this] {
            return static_cast<std::int32_t>(Random.Next(static_cast<std::uint32_t>(RND)));
        };
        Draw(Level, X2, Y2, NL + RandomLength(), static_cast<double>(Extended(Angle) - LeftAngle));
        Draw(Level, X2, Y2, NL + RandomLength(), static_cast<double>(Extended(Angle) + RightAngle));
        figures::DrawSegment(Canvas, X, Y, X2, Y2);
    }
};

// The subtree whose branch starts at (X, Y) with length Len (shortened before it is drawn) and
// angle Angle, with Below generations under it, drawn as the recursion draws it there.
template <class TSource>
void DrawSubtree(figures::TCanvas& Canvas, TSource& Random, std::int32_t RND, double LeftAngle, double RightAngle,
                 std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle, std::int32_t Below)
{
    TTree<TSource>{Canvas, Random, Below + 1, RND, LeftAngle, RightAngle}.Draw(0, X, Y, Len, Angle);
}

inline double Radians(std::int32_t Degrees)
{
    return static_cast<double>(figures::Extended(Degrees) * figures::DegToRad);
}

// The command's steps after the window colour, with no bounds of its own, its lengths drawn
// from Random.
inline void RunTree(figures::TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const figures::TTreeFields& Fields,
                    figures::TRandom& Random)
{
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    if (Fields.Age <= 0 || Fields.RND < 0)
        return;
    TTree<figures::TRandom>{Canvas, Random, Fields.Age, Fields.RND, Radians(Fields.LeftAngle),
                            Radians(Fields.RightAngle)}
        .Draw(0, 320, 480, Fields.Height, figures::StartAngle);
}

}  // namespace literal
