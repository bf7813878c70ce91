#include "figures/Tree.h"

#include "figures/Random.h"
#include "figures/Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// The tree walks depth first, as the command's recursion does: a call shortens its length,
// finds the tip of its branch, draws the two subtrees on that tip (each with a length drawn
// from the random sequence) and then the branch; the last generation draws its branch and two
// twigs. On a raster the walk passes over whole subtrees that cannot change a pixel, and
// advances the random sequence by the count of numbers such a subtree would have drawn.

namespace figures {

namespace {

constexpr std::int32_t RootX = 320;
constexpr std::int32_t RootY = 480;

// Why no sum or coordinate leaves 32 bits. Let M = max(|Height|, 5 RND) over the accepted
// fields. Every Len has |Len| <= M: the trunk's is Height, and a child's is NL + r with
// 0 <= r <= RND - 1 and |NL| <= 0.8 |Len| + 0.5, so |NL + r| <= 0.8 M + RND - 0.5 <= M since
// 5 RND <= M. (Left alone the lengths drift towards about 5 RND; they never pass M.) A tip lies
// within |NL| of its base in each coordinate, |cos| and |sin| being at most 1 and the base and
// the bounds X - |NL|, X + |NL| whole numbers, so Round cannot step past them. After Age
// generations and a twig every coordinate lies within (Age + 1) (0.8 M + 0.5) of the root.
constexpr std::int64_t LengthBound =
    std::max<std::int64_t>(std::max<std::int64_t>(-std::int64_t{TreeHeightMin}, TreeHeightMax),
                           5 * std::int64_t{TreeRndMax});
constexpr std::int64_t ShrunkBound = LengthBound * 4 / 5 + 1;
static_assert(ShrunkBound + TreeRndMax <= std::numeric_limits<std::int32_t>::max());
static_assert(RootY + (TreeAgeMax + 1) * ShrunkBound <= std::numeric_limits<std::int32_t>::max() &&
                  RootX - (TreeAgeMax + 1) * ShrunkBound >= std::numeric_limits<std::int32_t>::min(),
              "a tree at the accepted bounds must keep every coordinate in 32 bits");

// NL := Round(Len - Len * 0.2) in extended precision. The exact 4 Len / 5 has a fraction of
// 0, 1/5, 2/5, 3/5 or 4/5; the extended evaluation is within |Len| 2^-62 of it, nowhere near a
// half, so it rounds to the whole number nearest to 4 Len / 5, which integers give exactly
// (and symmetrically in the sign, as Round is).
std::int64_t Shrink(std::int64_t Len)
{
    const std::int64_t Magnitude = Len < 0 ? -Len : Len;
    const std::int64_t Shrunk = (4 * Magnitude + 2) / 5;
    return Len < 0 ? -Shrunk : Shrunk;
}

// Round, for a coordinate that the bound above keeps in 32 bits.
std::int32_t Pixel(Extended V)
{
    return static_cast<std::int32_t>(std::llrint(V));
}

double ToRadians(std::int32_t Degrees)
{
    return static_cast<double>(Extended(Degrees) * Extended(DegToRad));
}

// The sine and cosine of every angle value the tree meets, each worked out once. Angles are
// keyed by their exact double, and each remembers its two children's angles, so the walk
// follows indices instead of recomputing them.
class TAngles {
public:
    TAngles(double LeftAngle, double RightAngle) : FLeftAngle(LeftAngle), FRightAngle(RightAngle) {}

    struct TAngle {
        double Value;
        Extended Cos, Sin;
        std::int32_t Left = -1, Right = -1;
        bool TwigsKnown = false;
        Extended LeftCos = 0, LeftSin = 0, RightCos = 0, RightSin = 0;
    };

    // The index of Value, or -1 once the table is full (the caller then computes directly).
    std::int32_t Of(double Value)
    {
        if (FNodes.size() >= MaxAngles)
            return -1;
        const auto [It, New] = FIndex.try_emplace(std::bit_cast<std::uint64_t>(Value),
                                                  static_cast<std::int32_t>(FNodes.size()));
        if (New)
            FNodes.push_back({Value, std::cos(Extended(Value)), std::sin(Extended(Value))});
        return It->second;
    }

    const TAngle& operator[](std::int32_t I) const { return FNodes[static_cast<std::size_t>(I)]; }

    std::int32_t LeftChild(std::int32_t I)
    {
        if (Node(I).Left < 0)
            Node(I).Left = Of(static_cast<double>(Extended(Node(I).Value) - FLeftAngle));
        return Node(I).Left;
    }
    std::int32_t RightChild(std::int32_t I)
    {
        if (Node(I).Right < 0)
            Node(I).Right = Of(static_cast<double>(Extended(Node(I).Value) + FRightAngle));
        return Node(I).Right;
    }
    // The twigs' angles are not stored: their sines and cosines come from the extended sums.
    const TAngle& WithTwigs(std::int32_t I)
    {
        TAngle& A = Node(I);
        if (!A.TwigsKnown) {
            A.LeftCos = std::cos(Extended(A.Value) - FLeftAngle);
            A.LeftSin = std::sin(Extended(A.Value) - FLeftAngle);
            A.RightCos = std::cos(Extended(A.Value) + FRightAngle);
            A.RightSin = std::sin(Extended(A.Value) + FRightAngle);
            A.TwigsKnown = true;
        }
        return A;
    }

private:
    // Far more than any tree meets: the angles of one generation differ only in how many
    // left and right turns led to them and by a few last bits of rounding.
    static constexpr std::size_t MaxAngles = 1 << 20;

    TAngle& Node(std::int32_t I) { return FNodes[static_cast<std::size_t>(I)]; }

    double FLeftAngle, FRightAngle;
    std::vector<TAngle> FNodes;
    std::unordered_map<std::uint64_t, std::int32_t> FIndex;
};

// What is known to be black on the raster, learnt from its pixels as the walk asks. Each row
// and each column keeps links that jump over pixels already seen black; a pixel never turns
// white again while the tree is drawn, so what is learnt stays true. A query costs about one
// lookup per row (or per column, whichever are fewer) of its rectangle.
class TCoverage {
public:
    TCoverage(const std::uint32_t* Bits, std::int32_t Width, std::int32_t Height)
        : FBits(Bits), FWidth(Width), FHeight(Height)
    {
    }

    // Whether every pixel of columns Left..Right and rows Top..Bottom (inside the raster) is black.
    bool AllBlack(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom)
    {
        if (FFull)
            return true;
        // The white pixel that answered the last query often answers the next.
        if (FWitnessX >= Left && FWitnessX <= Right && FWitnessY >= Top && FWitnessY <= Bottom &&
            !Black(FWitnessX, FWitnessY))
            return false;
        if (FRowLinks.empty())
            Learn();
        if (Right - Left >= Bottom - Top) {
            for (std::int32_t Y = Top; Y <= Bottom; ++Y) {
                const std::int32_t X = WhiteInRow(Y, Left);
                if (X <= Right)
                    return Witness(X, Y);
            }
        } else {
            for (std::int32_t X = Left; X <= Right; ++X) {
                const std::int32_t Y = WhiteInColumn(X, Top);
                if (Y <= Bottom)
                    return Witness(X, Y);
            }
        }
        FFull = Left == 0 && Top == 0 && Right == FWidth - 1 && Bottom == FHeight - 1;
        return true;
    }

private:
    static constexpr std::uint32_t BlackPixel = PixelOf(clBlack);

    bool Black(std::int32_t X, std::int32_t Y) const
    {
        return FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] ==
               BlackPixel;
    }

    bool Witness(std::int32_t X, std::int32_t Y)
    {
        FWitnessX = X;
        FWitnessY = Y;
        return false;
    }

    void Learn()
    {
        FRowLinks.resize(static_cast<std::size_t>(FHeight) * static_cast<std::size_t>(FWidth + 1));
        for (std::size_t Row = 0; Row < static_cast<std::size_t>(FHeight); ++Row)
            std::iota(FRowLinks.begin() + static_cast<std::ptrdiff_t>(Row * (FWidth + 1)),
                      FRowLinks.begin() + static_cast<std::ptrdiff_t>((Row + 1) * (FWidth + 1)), 0);
        FColumnLinks.resize(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight + 1));
        for (std::size_t Column = 0; Column < static_cast<std::size_t>(FWidth); ++Column)
            std::iota(FColumnLinks.begin() + static_cast<std::ptrdiff_t>(Column * (FHeight + 1)),
                      FColumnLinks.begin() + static_cast<std::ptrdiff_t>((Column + 1) * (FHeight + 1)), 0);
    }

    // The first white pixel at or after Start along a line of Count pixels, or Count; Links[I]
    // points at or before the first pixel from I on that is not known to be black.
    template <class TIsBlack>
    static std::int32_t FirstWhite(std::int32_t* Links, std::int32_t Count, std::int32_t Start, TIsBlack IsBlack)
    {
        std::int32_t I = Start;
        for (;;) {
            while (Links[I] != I) {
                Links[I] = Links[Links[I]];
                I = Links[I];
            }
            if (I == Count || !IsBlack(I))
                return I;
            Links[I] = I + 1;
        }
    }

    std::int32_t WhiteInRow(std::int32_t Y, std::int32_t X)
    {
        std::int32_t* Links = FRowLinks.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth + 1);
        return FirstWhite(Links, FWidth, X, [&](std::int32_t I) { return Black(I, Y); });
    }

    std::int32_t WhiteInColumn(std::int32_t X, std::int32_t Y)
    {
        std::int32_t* Links = FColumnLinks.data() + static_cast<std::size_t>(X) * static_cast<std::size_t>(FHeight + 1);
        return FirstWhite(Links, FHeight, Y, [&](std::int32_t I) { return Black(X, I); });
    }

    const std::uint32_t* FBits;
    std::int32_t FWidth, FHeight;
    std::vector<std::int32_t> FRowLinks, FColumnLinks;
    std::int32_t FWitnessX = -1, FWitnessY = -1;
    bool FFull = false;
};

// Subtrees met before, for an RND of 0 or 1, where Random(RND) is always 0 and a subtree
// depends only on where it starts: one drawn before has left its pixels black already. A
// slot keeps the last subtree that hashed to it; forgetting one only costs time.
class TRepeats {
public:
    struct TKey {
        std::int32_t X, Y, Len, Level;
        std::uint64_t Angle;
        bool operator==(const TKey&) const = default;
    };

    // Whether Key was seen; notes it either way.
    bool Seen(const TKey& Key)
    {
        if (FSlots.empty())
            FSlots.resize(SlotCount);
        std::uint64_t Hash = Key.Angle * 0x9E3779B97F4A7C15ull;
        Hash ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Key.X)) << 32 |
                 static_cast<std::uint32_t>(Key.Y)) * 0xC2B2AE3D27D4EB4Full;
        Hash ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Key.Len)) << 32 |
                 static_cast<std::uint32_t>(Key.Level)) * 0x165667B19E3779F9ull;
        TSlot& Slot = FSlots[(Hash ^ (Hash >> 29)) & (SlotCount - 1)];
        if (Slot.Used && Slot.Key == Key)
            return true;
        Slot = {Key, true};
        return false;
    }

private:
    static constexpr std::size_t SlotCount = 1 << 16;
    struct TSlot {
        TKey Key{};
        bool Used = false;
    };
    std::vector<TSlot> FSlots;
};

class TTreeWalk {
public:
    TTreeWalk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TTreeShortcuts Shortcuts)
        : FCanvas(Canvas), FRaster(Raster), FShortcuts(Shortcuts), FRandom(ProcessRandom()), FAge(Fields.Age),
          FRnd(Fields.RND), FLeftAngle(ToRadians(Fields.LeftAngle)), FRightAngle(ToRadians(Fields.RightAngle)),
          FAngles(FLeftAngle, FRightAngle)
    {
        if (FRaster) {
            FWidth = FRaster->Width();
            FHeight = FRaster->Height();
            if (FShortcuts.SkipOverBlack)
                FCoverage.emplace_back(FRaster->Bits(), FWidth, FHeight);
        }
    }

    void Run(std::int32_t Height)
    {
        Draw(0, RootX, RootY, Height, StartAngle, FShortcuts.CacheAngles ? FAngles.Of(StartAngle) : -1);
        if (FRaster)
            LeavePen(Height);
    }

private:
    void Draw(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle, std::int32_t Node)
    {
        const auto NL = static_cast<std::int32_t>(Shrink(Len));
        ++Level;
        const std::int32_t Below = FAge - Level;  // generations still to grow on this branch
        if (FRaster && CanPassOver(Level, X, Y, Len, NL, Angle, Below)) {
            // Each call that is not in the last generation draws two numbers.
            FRandom.Skip((std::uint64_t{2} << Below) - 2);
            return;
        }
        Extended Cos, Sin;
        if (Node >= 0) {
            Cos = FAngles[Node].Cos;
            Sin = FAngles[Node].Sin;
        } else {
            Cos = std::cos(Extended(Angle));
            Sin = std::sin(Extended(Angle));
        }
        const std::int32_t X2 = Pixel(Extended(X) + Extended(NL) * Cos);
        const std::int32_t Y2 = Pixel(Extended(Y) + Extended(NL) * Sin);
        if (Below == 0) {
            Segment(X, Y, X2, Y2);
            if (Node >= 0) {
                const TAngles::TAngle& A = FAngles.WithTwigs(Node);
                Segment(X2, Y2, Pixel(Extended(X2) + Extended(NL) * A.LeftCos),
                        Pixel(Extended(Y2) + Extended(NL) * A.LeftSin));
                Segment(X2, Y2, Pixel(Extended(X2) + Extended(NL) * A.RightCos),
                        Pixel(Extended(Y2) + Extended(NL) * A.RightSin));
            } else {
                Segment(X2, Y2, Pixel(Extended(X2) + Extended(NL) * std::cos(Extended(Angle) - FLeftAngle)),
                        Pixel(Extended(Y2) + Extended(NL) * std::sin(Extended(Angle) - FLeftAngle)));
                Segment(X2, Y2, Pixel(Extended(X2) + Extended(NL) * std::cos(Extended(Angle) + FRightAngle)),
                        Pixel(Extended(Y2) + Extended(NL) * std::sin(Extended(Angle) + FRightAngle)));
            }
            return;
        }
        const std::int32_t LeftNode = Node >= 0 ? FAngles.LeftChild(Node) : -1;
        const std::int32_t RightNode = Node >= 0 ? FAngles.RightChild(Node) : -1;
        const double LeftAngle = LeftNode >= 0 ? FAngles[LeftNode].Value
                                               : static_cast<double>(Extended(Angle) - FLeftAngle);
        const double RightAngle = RightNode >= 0 ? FAngles[RightNode].Value
                                                 : static_cast<double>(Extended(Angle) + FRightAngle);
        // The right child's number is drawn only after the whole left subtree.
        Draw(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))), LeftAngle,
             LeftNode);
        Draw(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))), RightAngle,
             RightNode);
        Segment(X, Y, X2, Y2);
    }

    // How far any point of a subtree can lie from its base, in x and in y: the sum of the
    // longest branch each generation can have, plus the longest twig. The jitter adds at most
    // RND - 1 to a length before it is shortened again.
    std::int64_t Reach(std::int64_t NL, std::int32_t Below) const
    {
        const std::int64_t Jitter = std::max<std::int64_t>(FRnd - 1, 0);
        std::int64_t Longest = NL < 0 ? -NL : NL;
        std::int64_t Sum = Longest;
        for (std::int32_t I = 0; I < Below; ++I) {
            const std::int64_t Next = Shrink(Longest + Jitter);
            if (Next == Longest) {
                // The bound has settled: every further generation has the same.
                Sum += Longest * (Below - I);
                break;
            }
            Longest = Next;
            Sum += Longest;
        }
        return Sum + Longest;
    }

    // Whether the subtree starting here (this branch and all that grows on it) can leave any
    // pixel changed.
    bool CanPassOver(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t NL,
                     double Angle, std::int32_t Below)
    {
        if (!FShortcuts.SkipOutside && !FShortcuts.SkipRepeats && !FShortcuts.SkipOverBlack)
            return false;
        const std::int64_t R = Reach(NL, Below);
        const std::int64_t Left = std::int64_t{X} - R, Right = std::int64_t{X} + R;
        const std::int64_t Top = std::int64_t{Y} - R, Bottom = std::int64_t{Y} + R;
        const bool Outside = FWidth <= 0 || FHeight <= 0 || Right < 0 || Bottom < 0 || Left >= FWidth || Top >= FHeight;
        if (FShortcuts.SkipOutside && (R == 0 || Outside))
            return true;
        if (FShortcuts.SkipRepeats && FRnd <= 1 &&
            FRepeats.Seen({X, Y, Len, Level, std::bit_cast<std::uint64_t>(Angle)}))
            return true;
        if (FShortcuts.SkipOverBlack && !Outside)
            return FCoverage.front().AllBlack(
                static_cast<std::int32_t>(std::max<std::int64_t>(Left, 0)),
                static_cast<std::int32_t>(std::max<std::int64_t>(Top, 0)),
                static_cast<std::int32_t>(std::min<std::int64_t>(Right, FWidth - 1)),
                static_cast<std::int32_t>(std::min<std::int64_t>(Bottom, FHeight - 1)));
        return false;
    }

    void Segment(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        if (FRaster) {
            const std::int32_t Left = std::min(X1, X2), Right = std::max(X1, X2);
            const std::int32_t Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
            // A line lights only pixels within the rectangle of its ends, and none if they meet.
            if (FShortcuts.SkipOutside &&
                ((X1 == X2 && Y1 == Y2) || Right < 0 || Bottom < 0 || Left >= FWidth || Top >= FHeight))
                return;
            if (FShortcuts.SkipOverBlack && Right >= 0 && Bottom >= 0 && Left < FWidth && Top < FHeight &&
                FCoverage.front().AllBlack(std::max(Left, 0), std::max(Top, 0), std::min(Right, FWidth - 1),
                                           std::min(Bottom, FHeight - 1)))
                return;
        }
        DrawSegment(FCanvas, X1, Y1, X2, Y2);
    }

    // Leaves the pen where the full recursion leaves it, whatever was passed over: at the
    // trunk's tip, or for a single generation at the end of the right twig.
    void LeavePen(std::int32_t Height)
    {
        const Extended NL = Extended(Shrink(Height));
        const std::int32_t X2 = Pixel(Extended(RootX) + NL * std::cos(Extended(StartAngle)));
        const std::int32_t Y2 = Pixel(Extended(RootY) + NL * std::sin(Extended(StartAngle)));
        if (FAge > 1)
            FCanvas.MoveTo(X2, Y2);
        else
            FCanvas.MoveTo(Pixel(Extended(X2) + NL * std::cos(Extended(StartAngle) + FRightAngle)),
                           Pixel(Extended(Y2) + NL * std::sin(Extended(StartAngle) + FRightAngle)));
    }

    TCanvas& FCanvas;
    TRasterCanvas* FRaster;
    TTreeShortcuts FShortcuts;
    TRandom& FRandom;
    std::int32_t FAge;
    std::int32_t FRnd;
    double FLeftAngle, FRightAngle;
    std::int32_t FWidth = 0, FHeight = 0;
    TAngles FAngles;
    std::vector<TCoverage> FCoverage;  // one, on a raster with SkipOverBlack
    TRepeats FRepeats;
};

void Check(bool InRange, const char* Field, std::int32_t Value, const std::string& Range)
{
    if (!InRange)
        throw std::out_of_range(std::string(Field) + " " + std::to_string(Value) + " is out of range: " + Range);
}

}  // namespace

void RunTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
             TTreeShortcuts Shortcuts)
{
    Check(Fields.Age <= TreeAgeMax, "Age", Fields.Age, "at most " + std::to_string(TreeAgeMax));
    Check(Fields.RND <= TreeRndMax, "RND", Fields.RND, "at most " + std::to_string(TreeRndMax));
    Check(Fields.Height >= TreeHeightMin && Fields.Height <= TreeHeightMax, "Height", Fields.Height,
          std::to_string(TreeHeightMin) + " to " + std::to_string(TreeHeightMax));

    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    if (Fields.Age <= 0 || Fields.RND < 0)
        return;
    TTreeWalk(Canvas, dynamic_cast<TRasterCanvas*>(&Canvas), Fields, Shortcuts).Run(Fields.Height);
}

}  // namespace figures
