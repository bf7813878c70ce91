#include "figures/Sierpinski.h"

#include <unordered_set>
#include <vector>

namespace figures {

namespace {

// Corners are whole numbers: every midpoint is rounded before it is stored.
struct TTriangle {
    std::int32_t Ax, Ay, Bx, By, Cx, Cy;
    bool operator==(const TTriangle&) const = default;
};

struct TTriangleHash {
    std::size_t operator()(const TTriangle& T) const
    {
        std::uint64_t H = 0;
        for (std::int32_t V : {T.Ax, T.Ay, T.Bx, T.By, T.Cx, T.Cy})
            H = (H ^ static_cast<std::uint32_t>(V)) * 0x100000001B3ull;
        return static_cast<std::size_t>(H ^ (H >> 29));
    }
};

using TLevel = std::vector<TTriangle>;

std::int32_t Midpoint(std::int32_t P, std::int32_t Q)
{
    return static_cast<std::int32_t>(Round((static_cast<Extended>(P) + Q) / Two));
}

// The next level in the order in which the recursion first meets each triangle: the
// children of each triangle in turn, A-corner, B-corner, C-corner, each kept only once.
TLevel Split(const TLevel& Level)
{
    TLevel Next;
    Next.reserve(Level.size() * 3);
    std::unordered_set<TTriangle, TTriangleHash> Seen;
    Seen.reserve(Level.size() * 3);
    auto Keep = [&](const TTriangle& T) {
        if (Seen.insert(T).second)
            Next.push_back(T);
    };
    for (const TTriangle& T : Level) {
        const std::int32_t ABx = Midpoint(T.Ax, T.Bx), ABy = Midpoint(T.Ay, T.By);
        const std::int32_t BCx = Midpoint(T.Bx, T.Cx), BCy = Midpoint(T.By, T.Cy);
        const std::int32_t CAx = Midpoint(T.Ax, T.Cx), CAy = Midpoint(T.Ay, T.Cy);
        Keep({T.Ax, T.Ay, ABx, ABy, CAx, CAy});
        Keep({ABx, ABy, T.Bx, T.By, BCx, BCy});
        Keep({CAx, CAy, BCx, BCy, T.Cx, T.Cy});
    }
    return Next;
}

void Outline(TCanvas& Canvas, const TLevel& Level)
{
    for (const TTriangle& T : Level) {
        DrawSegment(Canvas, T.Ax, T.Ay, T.Bx, T.By);
        DrawSegment(Canvas, T.Bx, T.By, T.Cx, T.Cy);
        DrawSegment(Canvas, T.Cx, T.Cy, T.Ax, T.Ay);
        Canvas.Refresh();
    }
}

}  // namespace

// The recursion outlines the triangles of its last level in depth-first order, drawing a
// triangle once for every path that reaches it. Drawing each distinct triangle once, in the
// order of its first appearance, lights the same pixels, so the walk goes level by level and
// keeps each level's distinct triangles. A few levels below one pixel the triangles stop
// changing: a level equals an earlier one, every later level follows the same cycle, and any
// Age is known from the levels already made.
void DrawSierpinski(TCanvas& Canvas, std::int32_t Age)
{
    std::vector<TLevel> Levels{{{10, 10, 320, 470, 630, 10}}};  // Levels[i] is depth i + 1
    const std::size_t Wanted = static_cast<std::size_t>(Age) - 1;
    while (Levels.size() <= Wanted) {
        TLevel Next = Split(Levels.back());
        for (std::size_t Earlier = 0; Earlier < Levels.size(); ++Earlier) {
            if (Levels[Earlier] == Next) {
                const std::size_t Period = Levels.size() - Earlier;
                Outline(Canvas, Levels[Earlier + (Wanted - Earlier) % Period]);
                return;
            }
        }
        Levels.push_back(std::move(Next));
    }
    Outline(Canvas, Levels[Wanted]);
}

void RunSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age)
{
    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.Rectangle(0, 0, 640, 480);
    if (Age <= 0)
        return;
    DrawSierpinski(Canvas, Age);
}

}  // namespace figures
