#include "figures/TreeShapes.h"

#include "figures/Angles.h"
#include "figures/LineModel.h"
#include "figures/RasterLines.h"
#include "figures/TreeBounds.h"
#include "figures/TreePolicy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace figures {

bool TranslatesExactly(Extended P, std::int64_t Most)
{
    // With |B + P| <= Most < 2^K the sum's unit in the last place is at most 2^(K - 64), and
    // rounding to nearest moves it by at most half that.
    const int K = std::bit_width(static_cast<std::uint64_t>(Most < 0 ? 0 : Most));
    // Both differences are exact: the fraction keeps P's own bits, and one within a quarter of
    // a half has the half's exponent or the next lower one.
    const Extended FromHalf = (P - std::floor(P)) - 0.5L;
    return std::fabs(FromHalf) > std::ldexp(1.0L, K - 65);
}

std::int64_t TreeMost(std::int32_t Height, std::int32_t Age, const TGrowth& Growth)
{
    return std::max(TreeRootX, TreeRootY) + Reach(Shrink(Height), Age - 1, Growth);
}

bool TTreeShape::Lit(std::int64_t X, std::int64_t Y) const
{
    const std::int64_t Column = X - Left, Row = Y - Top;
    if (Column < 0 || Row < 0 || Column >= Width || Row >= Height)
        return false;
    return (Bits[static_cast<std::size_t>(Row * Words + Column / 64)] >> (Column % 64) & 1) != 0;
}

namespace {

// The relative ends a shape's lines run between, and its box.
struct TEnd {
    std::int32_t X, Y;
};

// A shape of the box of columns Left..Right and rows Top..Bottom, all white.
TTreeShape Blank(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
{
    TTreeShape S;
    S.Left = static_cast<std::int32_t>(Left);
    S.Top = static_cast<std::int32_t>(Top);
    S.Width = static_cast<std::int32_t>(Right - Left + 1);
    S.Height = static_cast<std::int32_t>(Bottom - Top + 1);
    S.Words = (S.Width + 63) / 64;
    S.Bits.assign(static_cast<std::size_t>(S.Words) * static_cast<std::size_t>(S.Height), 0);
    return S;
}

void Light(TTreeShape& S, std::int64_t X, std::int64_t Y)
{
    const std::int64_t Column = X - S.Left, Row = Y - S.Top;
    S.Bits[static_cast<std::size_t>(Row * S.Words + Column / 64)] |= std::uint64_t{1} << (Column % 64);
}

// The pixels the raster's line from A to B lights (LineModel.h): one per step along the major
// axis, the last end left out. Returns the pixels lit.
std::int64_t LightLine(TTreeShape& S, TEnd A, TEnd B)
{
    const std::int64_t DX = std::int64_t{B.X} - A.X, DY = std::int64_t{B.Y} - A.Y;
    if (IsEmptyLine(DX, DY))
        return 0;
    const bool Steep = IsSteep(DX, DY);
    const TMajorLine Line = TMajorLine::Of(A.X, A.Y, B.X, B.Y, Steep);
    const std::int64_t LastU = Steep ? B.Y : B.X;
    for (std::int64_t U = Line.LeftU; U <= Line.LeftU + Line.DU; ++U) {
        if (U == LastU)
            continue;
        const std::int64_t V = Line.MinorAt(U);
        Steep ? Light(S, V, U) : Light(S, U, V);
    }
    return Line.DU;
}

// ORs shape C, moved by (DX, DY), into S, whose box holds it.
void Add(TTreeShape& S, const TTreeShape& C, std::int64_t DX, std::int64_t DY)
{
    const std::int64_t Offset = C.Left + DX - S.Left;
    const auto WordShift = static_cast<std::size_t>(Offset / 64);
    const int BitShift = static_cast<int>(Offset % 64);
    const auto SWords = static_cast<std::size_t>(S.Words), CWords = static_cast<std::size_t>(C.Words);
    for (std::int32_t Row = 0; Row < C.Height; ++Row) {
        std::uint64_t* To = S.Bits.data() + static_cast<std::size_t>(C.Top + DY - S.Top + Row) * SWords + WordShift;
        const std::uint64_t* From = C.Bits.data() + static_cast<std::size_t>(Row) * CWords;
        const std::size_t Room = SWords - WordShift;  // the words of the row from To on
        for (std::size_t W = 0; W < CWords; ++W) {
            To[W] |= From[W] << BitShift;
            if (BitShift != 0 && W + 1 < Room)
                To[W + 1] |= From[W] >> (64 - BitShift);
        }
    }
}

std::int64_t Popcount(const TTreeShape& S)
{
    std::int64_t Pixels = 0;
    for (const std::uint64_t W : S.Bits)
        Pixels += std::popcount(W);
    return Pixels;
}

}  // namespace

TTreeShapes::TTreeShapes(TAngles& Angles, const TGrowth& Growth, std::int64_t Most, TTreePolicy& Policy,
                         TRasterCanvas& Raster)
    : FAngles(Angles), FGrowth(Growth), FMost(Most), FPolicy(Policy), FRaster(Raster)
{
}

TTreeShapes::TKeys::TSlot& TTreeShapes::TKeys::Home(std::uint64_t Key)
{
    std::uint64_t Hash = Key * 0x9E3779B97F4A7C15ull;
    Hash ^= Hash >> 29;
    const std::size_t Mask = FSlots.size() - 1;
    for (std::size_t I = Hash & Mask;; I = (I + 1) & Mask)
        if (FSlots[I].Entry == Empty || FSlots[I].Key == Key)
            return FSlots[I];
}

std::int32_t* TTreeShapes::TKeys::Find(std::uint64_t Key)
{
    if (FSlots.empty())
        return nullptr;
    TSlot& Slot = Home(Key);
    return Slot.Entry == Empty ? nullptr : &Slot.Entry;
}

bool TTreeShapes::TKeys::Add(std::uint64_t Key, std::int32_t Entry)
{
    if (FSize >= MaxKeys)
        return false;
    // At most half full.
    if (2 * (FSize + 1) > FSlots.size()) {
        std::vector<TSlot> Old(std::max<std::size_t>(2 * FSlots.size(), 256));
        Old.swap(FSlots);
        for (const TSlot& Slot : Old)
            if (Slot.Entry != Empty)
                Home(Slot.Key) = Slot;
    }
    Home(Key) = {Key, Entry};
    ++FSize;
    return true;
}

std::uint64_t TTreeShapes::KeyOf(std::int32_t Len, std::int32_t Node, std::int32_t Below)
{
    // Node stays below 2^24 (the angle table holds far fewer) and Below below 2^8.
    return std::uint64_t{static_cast<std::uint32_t>(Len)} << 32 | std::uint64_t{static_cast<std::uint32_t>(Below)} << 24 |
           static_cast<std::uint32_t>(Node);
}

std::int64_t TTreeShapes::BoxWords(std::int32_t NL, std::int32_t Below) const
{
    const std::int64_t R = Reach(NL, Below, FGrowth);
    if (R > MaxShapeWords)
        return MaxShapeWords + 1;
    const std::int64_t Side = 2 * R + 1;
    return Side * ((Side + 63) / 64);
}

bool TTreeShapes::Stamp(std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t Node, std::int32_t Below,
                        const std::stop_token& Stop)
{
    const auto NL = static_cast<std::int32_t>(Shrink(Len));
    if (!Fits(NL))
        return false;
    const std::uint64_t Key = KeyOf(Len, Node, Below);
    std::int32_t* Entry = FKeys.Find(Key);
    if (!Entry) {
        FKeys.Add(Key, Seen);
        FPolicy.Paid(TTreeCheck::Shape, Below, TTreePolicy::ShapeLookCost, 0);
        return false;
    }
    std::int64_t Cost = TTreePolicy::ShapeLookCost;
    std::int32_t Index = *Entry;
    if (Index == Seen) {
        // Met again: made now, where a stamp of its box would pay (it may still be made as a
        // part of a larger one).
        const std::int64_t Words = BoxWords(NL, Below);
        const std::int64_t Side = 2 * Reach(NL, Below, FGrowth) + 1;
        if (Words > MaxShapeWords || !FPolicy.ShapePays(Words, FPolicy.Worth(Below, NL, Side)))
            Index = *Entry = Unstamped;
        else
            Index = Make(Len, Node, Below, Stop, Cost);
        if (Index == Seen)
            return false;  // stopped
    }
    if (Index < 0) {
        FPolicy.Paid(TTreeCheck::Shape, Below, Cost, 0);
        return false;
    }
    const TTreeShape& S = FShapes[static_cast<std::size_t>(Index)];
    const std::int64_t Rows = StampAt(S, X, Y, Stop);
    const TTreeBox Box = TTreeBox{std::int64_t{X} + S.Left, std::int64_t{Y} + S.Top, std::int64_t{X} + S.Left + S.Width - 1,
                                  std::int64_t{Y} + S.Top + S.Height - 1}
                             .Within(FRaster.Width(), FRaster.Height());
    Cost += TTreePolicy::ShapeCost(std::max<std::int64_t>(Rows, 0) * S.Words, S.Pixels);
    FPolicy.Paid(TTreeCheck::Shape, Below, Cost, FPolicy.Worth(Below, NL, Box.Span()));
    return true;
}

const TTreeShape* TTreeShapes::Shape(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop)
{
    std::int64_t Cost = 0;
    const std::int32_t Index = Make(Len, Node, Below, Stop, Cost);
    return Index >= 0 ? &FShapes[static_cast<std::size_t>(Index)] : nullptr;
}

std::int32_t TTreeShapes::Make(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop,
                               std::int64_t& Cost)
{
    const std::uint64_t Key = KeyOf(Len, Node, Below);
    if (const std::int32_t* Entry = FKeys.Find(Key)) {
        if (*Entry != Seen && *Entry != Unstamped)
            return *Entry;
    } else if (FKeys.Size() >= MaxKeys) {
        return Unmade;
    }
    const std::int32_t Index = Build(Len, Node, Below, Stop, Cost);
    if (Index == Seen)
        return Index;
    // Made below, the table may have grown.
    if (std::int32_t* Entry = FKeys.Find(Key))
        *Entry = Index;
    else
        FKeys.Add(Key, Index);
    return Index;
}

std::int32_t TTreeShapes::Build(std::int32_t Len, std::int32_t Node, std::int32_t Below, const std::stop_token& Stop,
                                std::int64_t& Cost)
{
    if (Stop.stop_requested())
        return Seen;
    const auto NL = static_cast<std::int32_t>(Shrink(Len));
    if (BoxWords(NL, Below) > MaxShapeWords)
        return Unmade;
    // The angle table may grow below: what is needed of its entry is copied first.
    struct {
        Extended Cos, Sin, LeftCos = 0, LeftSin = 0, RightCos = 0, RightSin = 0;
    } A{FAngles[Node].Cos, FAngles[Node].Sin};
    if (Below == 0) {
        const TAngles::TAngle& Twigs = FAngles.WithTwigs(Node);
        A = {Twigs.Cos, Twigs.Sin, Twigs.LeftCos, Twigs.LeftSin, Twigs.RightCos, Twigs.RightSin};
    }
    const auto End = [NL, this](TEnd From, Extended Cos, Extended Sin, TEnd& To) {
        const Extended P = Extended(NL) * Cos, Q = Extended(NL) * Sin;
        To = {From.X + RoundBoundedCoordinate(P), From.Y + RoundBoundedCoordinate(Q)};
        return TranslatesExactly(P, FMost) && TranslatesExactly(Q, FMost);
    };
    const TEnd Start{0, 0};
    TEnd Tip{};
    if (!End(Start, A.Cos, A.Sin, Tip))
        return Unmade;
    TTreeBox Box{0, 0, 0, 0};
    Box.Add(Tip.X, Tip.Y);
    TTreeShape S;
    if (Below == 0) {
        TEnd Left{}, Right{};
        if (!End(Tip, A.LeftCos, A.LeftSin, Left) || !End(Tip, A.RightCos, A.RightSin, Right))
            return Unmade;
        Box.Add(Left.X, Left.Y);
        Box.Add(Right.X, Right.Y);
        const std::int64_t Words = (Box.Bottom - Box.Top + 1) * ((Box.Right - Box.Left + 64) / 64);
        if (Words > MaxShapeWords || FWords + Words > MaxWords)
            return Unmade;
        S = Blank(Box.Left, Box.Top, Box.Right, Box.Bottom);
        Cost += TTreePolicy::ShapeCost(S.Words * std::int64_t{S.Height},
                                       LightLine(S, Start, Tip) + LightLine(S, Tip, Left) + LightLine(S, Tip, Right));
    } else {
        const std::int32_t LeftNode = FAngles.LeftChild(Node), RightNode = FAngles.RightChild(Node);
        if (LeftNode < 0 || RightNode < 0)
            return Unmade;
        // With Random(RND) always 0 each child's length is NL.
        const std::int32_t L = Make(NL, LeftNode, Below - 1, Stop, Cost);
        if (L < 0)
            return L;
        const std::int32_t R = Make(NL, RightNode, Below - 1, Stop, Cost);
        if (R < 0)
            return R;
        for (const std::int32_t C : {L, R}) {
            const TTreeShape& Child = FShapes[static_cast<std::size_t>(C)];
            if (Child.Height > 0) {
                Box.Add(std::int64_t{Tip.X} + Child.Left, std::int64_t{Tip.Y} + Child.Top);
                Box.Add(std::int64_t{Tip.X} + Child.Left + Child.Width - 1, std::int64_t{Tip.Y} + Child.Top + Child.Height - 1);
            }
        }
        const std::int64_t Words = (Box.Bottom - Box.Top + 1) * ((Box.Right - Box.Left + 64) / 64);
        if (Words > MaxShapeWords || FWords + Words > MaxWords)
            return Unmade;
        S = Blank(Box.Left, Box.Top, Box.Right, Box.Bottom);
        std::int64_t Touched = S.Words * std::int64_t{S.Height};
        for (const std::int32_t C : {L, R}) {
            const TTreeShape& Child = FShapes[static_cast<std::size_t>(C)];
            if (Stop.stop_requested())
                return Seen;
            Add(S, Child, Tip.X, Tip.Y);
            Touched += Child.Words * std::int64_t{Child.Height};
        }
        Cost += TTreePolicy::ShapeCost(Touched, LightLine(S, Start, Tip));
    }
    S.Pixels = Popcount(S);
    FWords += static_cast<std::int64_t>(S.Bits.size());
    FShapes.push_back(std::move(S));
    return static_cast<std::int32_t>(FShapes.size() - 1);
}

std::int64_t TTreeShapes::StampAt(const TTreeShape& S, std::int64_t X, std::int64_t Y, const std::stop_token& Stop)
{
    const std::int64_t Width = FRaster.Width(), Height = FRaster.Height();
    const std::int64_t Column0 = X + S.Left, Row0 = Y + S.Top;
    // The shape's columns and rows that fall on the raster.
    const std::int64_t First = std::max<std::int64_t>(0, -Column0), Last = std::min<std::int64_t>(S.Width, Width - Column0) - 1;
    const std::int64_t Top = std::max<std::int64_t>(0, -Row0), Bottom = std::min<std::int64_t>(S.Height, Height - Row0) - 1;
    if (First > Last || Top > Bottom)
        return 0;
    std::uint32_t* Pixels = FRaster.Bits();
    const std::int64_t FirstWord = First / 64, LastWord = Last / 64;
    const std::uint64_t FirstMask = ~std::uint64_t{0} << (First % 64);
    const std::uint64_t LastMask = ~std::uint64_t{0} >> (63 - Last % 64);
    for (std::int64_t Row = Top; Row <= Bottom; ++Row) {
        if (Stop.stop_requested())
            return -1;
        const std::uint64_t* Bits = S.Bits.data() + Row * S.Words;
        const std::int64_t RowStart = (Row0 + Row) * Width + Column0;  // the index of the shape's column 0
        for (std::int64_t W = FirstWord; W <= LastWord; ++W) {
            std::uint64_t Word = Bits[W];
            if (W == FirstWord)
                Word &= FirstMask;
            if (W == LastWord)
                Word &= LastMask;
            for (; Word != 0; Word &= Word - 1)
                Pixels[RowStart + W * 64 + std::countr_zero(Word)] = BlackPixel;
        }
    }
    const std::int64_t Rows = Bottom - Top + 1;
    TRasterLines::CountLines(FRaster, static_cast<std::uint32_t>(std::min<std::int64_t>(Rows, std::numeric_limits<std::uint32_t>::max())));
    return Rows;
}

}  // namespace figures
