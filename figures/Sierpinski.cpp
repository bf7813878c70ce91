#include "figures/Sierpinski.h"

#include <cstdint>
#include <vector>

namespace figures {

namespace {

// Corners are whole numbers: every midpoint is rounded before it is stored.
struct TTriangle {
    std::int32_t Ax, Ay, Bx, By, Cx, Cy;
    bool operator==(const TTriangle&) const = default;
};

std::uint64_t Hash(const TTriangle& T)
{
    std::uint64_t H = 0x9E3779B97F4A7C15ull;
    for (std::int32_t V : {T.Ax, T.Ay, T.Bx, T.By, T.Cx, T.Cy})
        H = (H ^ static_cast<std::uint32_t>(V)) * 0xFF51AFD7ED558CCDull;
    return H ^ (H >> 32);
}

using TLevel = std::vector<TTriangle>;

// Round((P + Q) / 2) for whole P and Q, worked in integers: an odd sum lies exactly halfway
// and goes to the even neighbour.
std::int32_t Midpoint(std::int32_t P, std::int32_t Q)
{
    const std::int64_t Sum = std::int64_t{P} + Q;
    const std::int64_t Down = Sum >= 0 ? Sum / 2 : (Sum - 1) / 2;  // floor(Sum / 2)
    return static_cast<std::int32_t>(Sum % 2 == 0 || Down % 2 == 0 ? Down : Down + 1);
}

// The next level in the order in which the recursion first meets each triangle: the
// children of each triangle in turn, A-corner, B-corner, C-corner, each kept only once.
// Levels reach a few hundred thousand triangles, so the set of those seen is a flat
// open-addressed table of indices into the level itself.
TLevel Split(const TLevel& Level)
{
    TLevel Next;
    Next.reserve(Level.size() * 3);
    std::size_t Slots = 16;
    while (Slots < Level.size() * 6)
        Slots *= 2;
    constexpr std::uint32_t Empty = UINT32_MAX;
    std::vector<std::uint32_t> Seen(Slots, Empty);
    auto Keep = [&](const TTriangle& T) {
        for (std::size_t Slot = Hash(T) & (Slots - 1);; Slot = (Slot + 1) & (Slots - 1)) {
            if (Seen[Slot] == Empty) {
                Seen[Slot] = static_cast<std::uint32_t>(Next.size());
                Next.push_back(T);
                return;
            }
            if (Next[Seen[Slot]] == T)
                return;
        }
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

class TLevelWalk {
public:
    const TLevel& Depth(std::int32_t Age)
    {
        const std::size_t Wanted = static_cast<std::size_t>(Age) - 1;
        while (Period == 0 && Levels.size() <= Wanted)
            Grow();
        if (Wanted < Levels.size())
            return Levels[Wanted];
        return Levels[CycleStart + (Wanted - CycleStart) % Period];
    }

private:
    void Grow()
    {
        TLevel Next = Split(Levels.back());
        for (std::size_t Earlier = 0; Earlier < Levels.size(); ++Earlier) {
            if (Levels[Earlier] == Next) {
                CycleStart = Earlier;
                Period = Levels.size() - Earlier;
                return;
            }
        }
        Levels.push_back(std::move(Next));
    }

    std::vector<TLevel> Levels{{{10, 10, 320, 470, 630, 10}}};  // Levels[i] is depth i + 1
    std::size_t CycleStart = 0;
    std::size_t Period = 0;  // 0 until a level repeats
};

}  // namespace

void DrawSierpinski(TCanvas& Canvas, std::int32_t Age)
{
    static TLevelWalk Walk;
    for (const TTriangle& T : Walk.Depth(Age)) {
        DrawSegment(Canvas, T.Ax, T.Ay, T.Bx, T.By);
        DrawSegment(Canvas, T.Bx, T.By, T.Cx, T.Cy);
        DrawSegment(Canvas, T.Cx, T.Cy, T.Ax, T.Ay);
        Canvas.Refresh();
    }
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
