#include "figures/Vector.h"

#include "figures/Dragon.h"
#include "figures/Sierpinski.h"

#include <algorithm>
#include <charconv>

// A vector figure is what a page's command draws, taken as lines: the command's rectangles as
// they come, and its segments each once. The Sierpinski triangle hands over each distinct
// triangle of its level once (OutlineSierpinski), the tree every segment of its recursion with
// their whole-number ends, and the dragon its corners as the recursion's doubles, in the
// curve's own order. A segment already taken (either way round), one of length zero and one
// wholly beyond the area are left out; one that starts or ends where the path being made ends
// continues it. The characters are counted as the paths grow, and the figure is given up as
// soon as they pass the limit.

namespace figures {

namespace {

// The segments taken so far, by their ends whichever way round: open addressing on the two
// ends packed into 128 bits. No segment of length zero is filed, so the key of (-1, -1) to
// (-1, -1) marks a free slot.
class TSegmentSet {
public:
    // False when the segment (either way round) is in already.
    bool Insert(const TSegment& S)
    {
        const bool Swap = S.X2 < S.X1 || (S.X2 == S.X1 && S.Y2 < S.Y1);
        const TKey Key = Swap ? KeyOf(S.X2, S.Y2, S.X1, S.Y1) : KeyOf(S.X1, S.Y1, S.X2, S.Y2);
        if ((FCount + 1) * 2 > FSlots.size())
            Grow();
        for (std::size_t I = Hash(Key) & (FSlots.size() - 1);; I = (I + 1) & (FSlots.size() - 1)) {
            if (FSlots[I] == Key)
                return false;
            if (FSlots[I] == Free) {
                FSlots[I] = Key;
                ++FCount;
                return true;
            }
        }
    }

private:
    struct TKey {
        std::uint64_t A, B;
        bool operator==(const TKey&) const = default;
    };
    static constexpr TKey Free{~std::uint64_t{0}, ~std::uint64_t{0}};

    static TKey KeyOf(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        const auto Pair = [](std::int32_t X, std::int32_t Y) {
            return std::uint64_t{static_cast<std::uint32_t>(X)} << 32 | static_cast<std::uint32_t>(Y);
        };
        return {Pair(X1, Y1), Pair(X2, Y2)};
    }

    static std::size_t Hash(const TKey& Key)
    {
        std::uint64_t H = Key.A * 0x9E3779B97F4A7C15u ^ Key.B;
        H ^= H >> 29;
        H *= 0xBF58476D1CE4E5B9u;
        return static_cast<std::size_t>(H ^ H >> 32);
    }

    void Grow()
    {
        std::vector<TKey> Old(std::max<std::size_t>(FSlots.size() * 2, 1024), Free);
        Old.swap(FSlots);
        FCount = 0;
        for (const TKey& Key : Old)
            if (Key != Free)
                for (std::size_t I = Hash(Key) & (FSlots.size() - 1);; I = (I + 1) & (FSlots.size() - 1))
                    if (FSlots[I] == Free) {
                        FSlots[I] = Key;
                        ++FCount;
                        break;
                    }
    }

    std::vector<TKey> FSlots;
    std::size_t FCount = 0;
};

// Takes a page command's drawing into a vector figure: the rectangles, and the segments as
// paths. Once the paths' characters pass Limit it asks the drawing to stop through Over.
class TVectorCanvas final : public TCanvas, public TCornerSink {
public:
    TVectorCanvas(TVectorFigure& Figure, std::uint64_t Limit, std::stop_source& Over)
        : F(Figure), FLimit(Limit), FOver(Over)
    {
    }

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        F.Rectangles.push_back({X1, Y1, X2, Y2});
    }
    void MoveTo(std::int32_t X, std::int32_t Y) override
    {
        FX = X;
        FY = Y;
    }
    void LineTo(std::int32_t X, std::int32_t Y) override
    {
        Offer({FX, FY, X, Y});
        FX = X;
        FY = Y;
    }
    void DrawSegments(const TSegment* Segments, std::size_t Count) override
    {
        for (std::size_t I = 0; I < Count; ++I)
            Offer(Segments[I]);
        if (Count > 0) {
            FX = Segments[Count - 1].X2;
            FY = Segments[Count - 1].Y2;
        }
    }

    // The dragon's corners, each one the end of the segment from the one before.
    void Corner(double X, double Y) override
    {
        const TVectorPoint P{X, Y};
        if (FHasCorner)
            Add(FCorner, P);
        FCorner = P;
        FHasCorner = true;
    }
    void Jump(double X, double Y) override
    {
        FCorner = {X, Y};
        FHasCorner = true;
    }

    // Closes the last path.
    void Finish() { EndPath(); }
    bool IsOver() const { return FIsOver; }

private:
    void Offer(const TSegment& S)
    {
        const TVectorPoint P{double(S.X1), double(S.Y1)}, Q{double(S.X2), double(S.Y2)};
        // Only what is kept is filed.
        if (P == Q || FIsOver || Beyond(P, Q) || !FTaken.Insert(S))
            return;
        Add(P, Q);
    }

    // Whether no pixel of the area lies within the pen's reach of the segment.
    bool Beyond(const TVectorPoint& P, const TVectorPoint& Q) const
    {
        return std::max(P.X, Q.X) < -1 || std::min(P.X, Q.X) > F.Width || std::max(P.Y, Q.Y) < -1 ||
               std::min(P.Y, Q.Y) > F.Height;
    }

    void Add(const TVectorPoint& P, const TVectorPoint& Q)
    {
        if (P == Q || FIsOver || Beyond(P, Q))
            return;
        if (FOpen && F.Points.back() == P) {
            Append(Q);
        } else if (FOpen && F.Points.back() == Q) {
            Append(P);
        } else {
            EndPath();
            FOpen = true;
            Append(P);
            Append(Q);
        }
    }

    void Append(const TVectorPoint& P)
    {
        char Text[VectorNumberRoom];
        F.Bytes += WriteCoordinate(P.X, Text) + WriteCoordinate(P.Y, Text) + 2;
        F.Points.push_back(P);
        if (F.Bytes > FLimit) {
            FIsOver = true;
            FOver.request_stop();
        }
    }

    void EndPath()
    {
        if (FOpen)
            F.PathEnds.push_back(F.Points.size());
        FOpen = false;
    }

    TVectorFigure& F;
    const std::uint64_t FLimit;
    std::stop_source& FOver;
    TSegmentSet FTaken;
    std::int32_t FX = 0, FY = 0;
    TVectorPoint FCorner{0, 0};
    bool FHasCorner = false;
    bool FOpen = false;
    bool FIsOver = false;
};

using TKind = TVectorOutcome::TKind;

// The request's figure at Age, the other fields as they are.
TKind Make(const TVectorRequest& Request, std::int32_t Age, std::uint64_t Limit, const std::stop_token& Stop,
           TVectorFigure& Figure)
{
    Figure = TVectorFigure{};
    Figure.Width = Request.Width;
    Figure.Height = Request.Height;
    std::stop_source Over;
    const std::stop_callback Forward(Stop, [&Over] { Over.request_stop(); });
    TVectorCanvas Canvas(Figure, Limit, Over);
    switch (Request.Page) {
    case TPage::Sierpinski: {
        // A state of its own: the page's may be in use by its drawing.
        TSierpinskiState State;
        OutlineSierpinski(Canvas, Request.Width, Request.Height, Age, State, Over.get_token());
        break;
    }
    case TPage::Tree: {
        TTreeFields Fields = Request.Fields;
        Fields.Age = Age;
        TTreeState State = Request.TreeStart;
        StreamTree(Canvas, Request.Width, Request.Height, Fields, State, Over.get_token());
        break;
    }
    case TPage::Dragon:
        TraceDragon(Canvas, Request.Width, Request.Height, Age, Canvas, Over.get_token());
        break;
    }
    Canvas.Finish();
    if (Canvas.IsOver())
        return TKind::TooLarge;
    return Stop.stop_requested() ? TKind::Stopped : TKind::Made;
}

}  // namespace

std::size_t WriteCoordinate(double X, char* Out)
{
    // No "-0": a zero is a zero whichever side it came from.
    if (X == 0)
        X = 0;
    return static_cast<std::size_t>(std::to_chars(Out, Out + VectorNumberRoom, X).ptr - Out);
}

TVectorOutcome MakeVectorFigure(const TVectorRequest& Request, std::uint64_t Limit, std::stop_token Stop)
{
    TVectorOutcome Outcome;
    Outcome.Kind = Make(Request, Request.Fields.Age, Limit, Stop, Outcome.Figure);
    if (Outcome.Kind != TKind::TooLarge)
        return Outcome;
    Outcome.Figure = TVectorFigure{};
    // The deepest Age below that fits; each try is given up as soon as it passes the limit.
    TVectorFigure Lower;
    for (std::int32_t Age = Request.Fields.Age - 1; Age >= 1; --Age) {
        const TKind Kind = Make(Request, Age, Limit, Stop, Lower);
        if (Kind == TKind::Stopped) {
            Outcome.Kind = TKind::Stopped;
            return Outcome;
        }
        if (Kind == TKind::Made) {
            Outcome.DeepestAge = Age;
            break;
        }
    }
    return Outcome;
}

}  // namespace figures
