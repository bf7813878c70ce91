#include "figures/Sierpinski.h"

#include "figures/Integers.h"
#include "figures/LineModel.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace figures {

namespace {

// Corners are whole numbers: every midpoint is rounded before it is stored.
struct TTriangle {
    std::int32_t Ax, Ay, Bx, By, Cx, Cy;
    bool operator==(const TTriangle&) const = default;
};

// Every corner of the figure lies in the first triangle, within 0..630 across and 0..470
// down, so a triangle packs into 60 bits and a segment into 40.
constexpr std::int32_t GridWidth = 631;
constexpr std::int32_t GridHeight = 471;

constexpr std::uint64_t Pack(std::initializer_list<std::int32_t> Values)
{
    std::uint64_t Key = 0;
    for (std::int32_t V : Values)
        Key = Key << 10 | static_cast<std::uint64_t>(V);
    return Key;
}

constexpr std::uint64_t KeyOf(const TTriangle& T) { return Pack({T.Ax, T.Ay, T.Bx, T.By, T.Cx, T.Cy}); }
constexpr std::uint64_t KeyOf(const TSegment& S) { return Pack({S.X1, S.Y1, S.X2, S.Y2}); }
constexpr std::int32_t CellOf(const TTriangle& T) { return T.Ay * GridWidth + T.Ax; }
constexpr std::int32_t CellOf(const TSegment& S) { return S.Y1 * GridWidth + S.X1; }

// The filing that TFirstSeen works in, kept from one level to the next: fresh pages for
// every level would cost more than the filing itself.
struct TFiling {
    std::vector<std::int32_t> Heads = std::vector<std::int32_t>(static_cast<std::size_t>(GridWidth) * GridHeight, -1);
    std::vector<std::int32_t> Next;  // per item, the one filed before it at the same pixel
    std::vector<std::uint64_t> Keys;
};

// The distinct items offered to it, in the order of their first offer. Items are filed by
// their first corner's pixel, each pixel holding a chain of the items filed there: the
// recursion meets its triangles in a spatially coherent order, so the chains it looks at
// are mostly in the cache already, as a hash table's scattered slots would not be.
template <class T>
class TFirstSeen {
public:
    TFirstSeen(TFiling& Filing, std::size_t Expected) : F(Filing)
    {
        F.Next.clear();
        F.Keys.clear();
        FItems.reserve(Expected);
    }

    // Leaves the filing empty for its next use.
    ~TFirstSeen()
    {
        for (const T& Item : FItems)
            F.Heads[static_cast<std::size_t>(CellOf(Item))] = None;
    }

    TFirstSeen(const TFirstSeen&) = delete;
    TFirstSeen& operator=(const TFirstSeen&) = delete;

    // False when Item was offered before.
    bool Offer(const T& Item)
    {
        const std::uint64_t Key = KeyOf(Item);
        std::int32_t& Head = F.Heads[static_cast<std::size_t>(CellOf(Item))];
        for (std::int32_t I = Head; I != None; I = F.Next[static_cast<std::size_t>(I)])
            if (F.Keys[static_cast<std::size_t>(I)] == Key)
                return false;
        F.Next.push_back(Head);
        Head = static_cast<std::int32_t>(FItems.size());
        F.Keys.push_back(Key);
        FItems.push_back(Item);
        return true;
    }

    std::vector<T> Take()
    {
        for (const T& Item : FItems)
            F.Heads[static_cast<std::size_t>(CellOf(Item))] = None;
        std::vector<T> Items = std::move(FItems);
        FItems.clear();
        return Items;
    }

private:
    static constexpr std::int32_t None = -1;
    TFiling& F;
    std::vector<T> FItems;
};

// Round((P + Q) / 2) for whole P and Q, worked in integers: an odd sum lies exactly halfway
// and goes to the even neighbour.
std::int32_t Midpoint(std::int32_t P, std::int32_t Q)
{
    const std::int64_t Sum = std::int64_t{P} + Q;
    const std::int64_t Down = FloorDiv<std::int64_t>(Sum, 2);
    return static_cast<std::int32_t>(Sum % 2 == 0 || Down % 2 == 0 ? Down : Down + 1);
}

struct TLevel {
    std::vector<TTriangle> Triangles;  // each distinct triangle once, as the recursion first meets it
    bool Repeats = false;              // whether the recursion meets some triangle more than once
    std::vector<TSegment> Footprint;   // for a level that repeats: see FootprintOf
};

// The next level: the children of each triangle in turn, A-corner, B-corner, C-corner. A
// level cut short by a stop request is never kept, so what it returns then is of no use.
TLevel Split(const TLevel& Level, TFiling& Filing, const std::stop_token& Stop)
{
    TFirstSeen<TTriangle> Next(Filing, Level.Triangles.size() * 3);
    bool Repeats = Level.Repeats;
    for (const TTriangle& T : Level.Triangles) {
        if (Stop.stop_requested())
            break;
        const std::int32_t ABx = Midpoint(T.Ax, T.Bx), ABy = Midpoint(T.Ay, T.By);
        const std::int32_t BCx = Midpoint(T.Bx, T.Cx), BCy = Midpoint(T.By, T.Cy);
        const std::int32_t CAx = Midpoint(T.Ax, T.Cx), CAy = Midpoint(T.Ay, T.Cy);
        Repeats |= !Next.Offer({T.Ax, T.Ay, ABx, ABy, CAx, CAy});
        Repeats |= !Next.Offer({ABx, ABy, T.Bx, T.By, BCx, BCy});
        Repeats |= !Next.Offer({CAx, CAy, BCx, BCy, T.Cx, T.Cy});
    }
    return {Next.Take(), Repeats, {}};
}

// Once the recursion repeats triangles its order is lost anyway, and only the pixels matter.
// Those are lit by fewer segments: a segment whose ends coincide lights nothing, one of a
// single step lights just its first end (LineModel.h), and a segment drawn twice adds nothing.
std::vector<TSegment> FootprintOf(const std::vector<TTriangle>& Triangles, TFiling& LineFiling,
                                  TFiling& StepFiling, const std::stop_token& Stop)
{
    std::vector<TSegment> Footprint;
    TFirstSeen<TSegment> Lines(LineFiling, Triangles.size() * 3);
    TFirstSeen<TSegment> StepStarts(StepFiling, Triangles.size() * 3);  // a step's first end, as a point
    auto Offer = [&](std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
        const std::int32_t DX = X2 - X1, DY = Y2 - Y1;
        if (IsEmptyLine(DX, DY))
            return;
        const bool Step = IsAtMostOneStep(DX, DY);
        if (Step ? StepStarts.Offer({X1, Y1, X1, Y1}) : Lines.Offer({X1, Y1, X2, Y2}))
            Footprint.push_back({X1, Y1, X2, Y2});
    };
    for (const TTriangle& T : Triangles) {
        if (Stop.stop_requested())
            break;
        Offer(T.Ax, T.Ay, T.Bx, T.By);
        Offer(T.Bx, T.By, T.Cx, T.Cy);
        Offer(T.Cx, T.Cy, T.Ax, T.Ay);
    }
    return Footprint;
}

}  // namespace

// The recursion outlines the triangles of its last level in depth-first order, drawing a
// triangle once for every path that reaches it. Drawing each distinct triangle once, in the
// order of its first appearance, lights the same pixels, so the walk goes level by level and
// keeps each level's distinct triangles. A few levels below one pixel the triangles stop
// changing: a level equals an earlier one, every later level follows the same cycle, and any
// Age is known from the levels already made. The figure never changes, so the levels are made
// once for the state that holds them, and later commands on it only draw.
class TSierpinskiLevels {
public:
    // The level of depth Age, or null when a stop request came before it was made (the levels
    // made so far are kept, and the next command goes on from them). Its footprint is made
    // only when asked for.
    TLevel* Depth(std::int32_t Age, const std::stop_token& Stop, bool WithFootprint = true)
    {
        const std::size_t Wanted = static_cast<std::size_t>(Age) - 1;
        while (Period == 0 && Levels.size() <= Wanted)
            if (!Grow(Stop))
                return nullptr;
        TLevel& Level = Wanted < Levels.size() ? Levels[Wanted] : Levels[CycleStart + (Wanted - CycleStart) % Period];
        if (WithFootprint && Level.Repeats && Level.Footprint.empty()) {
            std::vector<TSegment> Footprint = FootprintOf(Level.Triangles, Filing, StepFiling, Stop);
            if (Stop.stop_requested())
                return nullptr;
            Level.Footprint = std::move(Footprint);
        }
        return &Level;
    }

private:
    bool Grow(const std::stop_token& Stop)
    {
        TLevel Next = Split(Levels.back(), Filing, Stop);
        if (Stop.stop_requested())
            return false;
        for (std::size_t Earlier = 0; Earlier < Levels.size(); ++Earlier) {
            if (Levels[Earlier].Triangles == Next.Triangles) {
                CycleStart = Earlier;
                Period = Levels.size() - Earlier;
                return true;
            }
        }
        Levels.push_back(std::move(Next));
        return true;
    }

    std::vector<TLevel> Levels{{{{10, 10, 320, 470, 630, 10}}, false, {}}};  // Levels[i] is depth i + 1
    std::size_t CycleStart = 0;
    std::size_t Period = 0;  // 0 until a level repeats
    TFiling Filing;
    TFiling StepFiling;
};

namespace {

// Each triangle as the recursion outlines it: A to B, B to C, C to A, then Refresh.
TDrawing Outline(TCanvas& Canvas, const std::vector<TTriangle>& Triangles, const std::stop_token& Stop)
{
    for (const TTriangle& T : Triangles) {
        if (Stop.stop_requested())
            return TDrawing::Stopped;
        DrawSegment(Canvas, T.Ax, T.Ay, T.Bx, T.By);
        DrawSegment(Canvas, T.Bx, T.By, T.Cx, T.Cy);
        DrawSegment(Canvas, T.Cx, T.Cy, T.Ax, T.Ay);
        Canvas.Refresh();
    }
    return TDrawing::Completed;
}

}  // namespace

TSierpinskiState::TSierpinskiState() : FLevels(std::make_unique<TSierpinskiLevels>()) {}
TSierpinskiState::~TSierpinskiState() = default;
TSierpinskiState::TSierpinskiState(TSierpinskiState&&) noexcept = default;
TSierpinskiState& TSierpinskiState::operator=(TSierpinskiState&&) noexcept = default;

TDrawing DrawSierpinski(TCanvas& Canvas, std::int32_t Age, TSierpinskiState& State, std::stop_token Stop)
{
    const TLevel* Level = State.Levels().Depth(Age, Stop);
    if (!Level)
        return TDrawing::Stopped;
    if (Level->Repeats) {
        for (const TSegment& S : Level->Footprint) {
            if (Stop.stop_requested())
                return TDrawing::Stopped;
            DrawSegment(Canvas, S.X1, S.Y1, S.X2, S.Y2);
        }
        Canvas.Refresh();
        return TDrawing::Completed;
    }
    return Outline(Canvas, Level->Triangles, Stop);
}

namespace {

// The command's steps, whichever way the triangles are drawn.
template <class TDraw>
TDrawing RunCommand(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age, TDraw Draw)
{
    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.Rectangle(0, 0, 640, 480);
    if (Age <= 0)
        return TDrawing::Completed;
    return Draw();
}

}  // namespace

TDrawing RunSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                       TSierpinskiState& State, std::stop_token Stop)
{
    return RunCommand(Canvas, Width, Height, Age, [&] { return DrawSierpinski(Canvas, Age, State, Stop); });
}

TDrawing OutlineSierpinski(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                           TSierpinskiState& State, std::stop_token Stop)
{
    return RunCommand(Canvas, Width, Height, Age, [&] {
        const TLevel* Level = State.Levels().Depth(Age, Stop, false);
        if (!Level)
            return TDrawing::Stopped;
        return Outline(Canvas, Level->Triangles, Stop);
    });
}

}  // namespace figures
