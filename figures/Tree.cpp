#include "figures/Tree.h"

#include "figures/Random.h"
#include "figures/Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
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
    return static_cast<std::int32_t>(Round(V));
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

    // The directions Centre - Half to Centre + Half, in radians; Half >= Pi for all of them.
    struct TCone {
        Extended Centre = 0, Half = -1;
    };

    struct TAngle {
        double Value;
        Extended Cos, Sin;
        std::int32_t Left = -1, Right = -1;
        bool TwigsKnown = false;
        Extended LeftCos = 0, LeftSin = 0, RightCos = 0, RightSin = 0;
        std::vector<std::pair<Extended, Extended>> Spread = {};  // see Spread(); -1 where not yet known
        std::vector<std::int32_t> Arcs = {}, Sides = {};  // see the functions of those names; -2 where not yet known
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

    // The largest |cos| and |sin| of any branch or twig in a subtree whose branch has angle I
    // and Below generations under it.
    std::pair<Extended, Extended> Spread(std::int32_t I, std::int32_t Below)
    {
        if (static_cast<std::size_t>(Below) < Node(I).Spread.size() && Node(I).Spread[static_cast<std::size_t>(Below)].first >= 0)
            return Node(I).Spread[static_cast<std::size_t>(Below)];
        std::pair<Extended, Extended> Result{1, 1};
        if (Below == 0) {
            const TAngle& A = WithTwigs(I);
            Result = {std::max({std::fabs(A.Cos), std::fabs(A.LeftCos), std::fabs(A.RightCos)}),
                      std::max({std::fabs(A.Sin), std::fabs(A.LeftSin), std::fabs(A.RightSin)})};
        } else {
            const std::int32_t L = LeftChild(I), R = RightChild(I);
            if (L >= 0 && R >= 0) {
                const auto [LeftCos, LeftSin] = Spread(L, Below - 1);
                const auto [RightCos, RightSin] = Spread(R, Below - 1);
                Result = {std::max({std::fabs(Node(I).Cos), LeftCos, RightCos}),
                          std::max({std::fabs(Node(I).Sin), LeftSin, RightSin})};
            }
        }
        // Node(I) again: the calls above may have grown the table.
        auto& Known = Node(I).Spread;
        if (Known.size() <= static_cast<std::size_t>(Below))
            Known.resize(static_cast<std::size_t>(Below) + 1, {-1, -1});
        Known[static_cast<std::size_t>(Below)] = Result;
        return Result;
    }

    static constexpr Extended Pi = 3.14159265358979323846264338327950288L;

    // For each generation of a subtree whose branch has angle I and Below generations under
    // it (the branch, the generations under it, and last the twigs), the least and most cosine
    // and sine of the angle between any of its directions and the branch's own: the moves of
    // a generation along and across the branch. An index into Side(), or -1 where the angle
    // table has run out or a generation turns far off the line of the branch (its band would
    // be too wide to be of use).
    struct TSide {
        double CosLeast, CosMost, SinLeast, SinMost;
    };
    static constexpr Extended MostSine = 0.5L;
    std::int32_t Sides(std::int32_t I, std::int32_t Below)
    {
        if (static_cast<std::size_t>(Below) < Node(I).Sides.size() && Node(I).Sides[static_cast<std::size_t>(Below)] != -2)
            return Node(I).Sides[static_cast<std::size_t>(Below)];
        const std::int32_t First = Arcs(I, Below);
        std::int32_t Result = -1;
        if (First >= 0) {
            Result = static_cast<std::int32_t>(FSides.size());
            const Extended Own = FArcs[static_cast<std::size_t>(First)].Centre;
            for (std::int32_t G = 0; G <= Below + 1; ++G) {
                const TCone& Arc = FArcs[static_cast<std::size_t>(First + G)];
                if (Arc.Half >= Pi || std::fabs(std::sin(Arc.Centre - Own)) + Arc.Half > MostSine) {
                    FSides.resize(static_cast<std::size_t>(Result));
                    Result = -1;
                    break;
                }
                // Widened by far more than the last bits of the arc's sums.
                const Extended Centre = std::remainder(Arc.Centre - Own, 2 * Pi), Half = Arc.Half + 1e-9L;
                const auto Holds = [&](Extended Angle) { return std::fabs(std::remainder(Angle - Centre, 2 * Pi)) <= Half; };
                // Cosine and sine are least and most at the ends of the arc, or where they peak inside it.
                const Extended CosLow = std::cos(Centre - Half), CosHigh = std::cos(Centre + Half);
                const Extended SinLow = std::sin(Centre - Half), SinHigh = std::sin(Centre + Half);
                constexpr double Bits = 1e-12;
                FSides.push_back({Holds(Pi) ? -1.0 : static_cast<double>(std::min(CosLow, CosHigh)) - Bits,
                                  Holds(0) ? 1.0 : static_cast<double>(std::max(CosLow, CosHigh)) + Bits,
                                  Holds(-Pi / 2) ? -1.0 : static_cast<double>(std::min(SinLow, SinHigh)) - Bits,
                                  Holds(Pi / 2) ? 1.0 : static_cast<double>(std::max(SinLow, SinHigh)) + Bits});
            }
        }
        auto& Known = Node(I).Sides;
        if (Known.size() <= static_cast<std::size_t>(Below))
            Known.resize(static_cast<std::size_t>(Below) + 1, -2);
        Known[static_cast<std::size_t>(Below)] = Result;
        return Result;
    }
    const TSide& Side(std::int32_t Index) const { return FSides[static_cast<std::size_t>(Index)]; }

private:
    // The arcs of directions of each generation of the subtree, as for Sides(), worked out
    // from the very sines and cosines the walk uses (so they hold whatever the size of the
    // angle values): an index of Below + 2 arcs in FArcs, or -1 where the angle table has run out.
    std::int32_t Arcs(std::int32_t I, std::int32_t Below)
    {
        if (static_cast<std::size_t>(Below) < Node(I).Arcs.size() && Node(I).Arcs[static_cast<std::size_t>(Below)] != -2)
            return Node(I).Arcs[static_cast<std::size_t>(Below)];
        std::int32_t Result = -1;
        if (Below == 0) {
            const TAngle& A = WithTwigs(I);
            const TCone Own = Direction(A.Cos, A.Sin);
            const TCone Twigs = Union(Direction(A.LeftCos, A.LeftSin), Direction(A.RightCos, A.RightSin));
            Result = static_cast<std::int32_t>(FArcs.size());
            FArcs.push_back(Own);
            FArcs.push_back(Twigs);
        } else {
            const std::int32_t L = LeftChild(I), R = RightChild(I);
            const std::int32_t LeftArcs = L >= 0 && R >= 0 ? Arcs(L, Below - 1) : -1;
            const std::int32_t RightArcs = LeftArcs >= 0 ? Arcs(R, Below - 1) : -1;
            if (RightArcs >= 0) {
                Result = static_cast<std::int32_t>(FArcs.size());
                FArcs.push_back(Direction(Node(I).Cos, Node(I).Sin));
                for (std::int32_t G = 0; G <= Below; ++G)
                    FArcs.push_back(Union(FArcs[static_cast<std::size_t>(LeftArcs + G)],
                                          FArcs[static_cast<std::size_t>(RightArcs + G)]));
            }
        }
        auto& Known = Node(I).Arcs;
        if (Known.size() <= static_cast<std::size_t>(Below))
            Known.resize(static_cast<std::size_t>(Below) + 1, -2);
        Known[static_cast<std::size_t>(Below)] = Result;
        return Result;
    }

    static TCone Direction(Extended Cos, Extended Sin) { return {std::atan2(Sin, Cos), 0}; }

    // An arc holding both arcs: B's centre is taken on the nearer side of A's.
    static TCone Union(TCone A, TCone B)
    {
        if (A.Half >= Pi || B.Half >= Pi)
            return {0, Pi};
        const Extended Delta = std::remainder(B.Centre - A.Centre, 2 * Pi);
        const Extended Low = std::min(-A.Half, Delta - B.Half), High = std::max(A.Half, Delta + B.Half);
        if (High - Low >= Pi)
            return {0, Pi};  // wide arcs are of no use to the walk, and need no care
        return {A.Centre + (Low + High) / 2, (High - Low) / 2};
    }

    // Far more than any tree meets: the angles of one generation differ only in how many
    // left and right turns led to them and by a few last bits of rounding.
    static constexpr std::size_t MaxAngles = 1 << 20;

    TAngle& Node(std::int32_t I) { return FNodes[static_cast<std::size_t>(I)]; }

    double FLeftAngle, FRightAngle;
    std::vector<TAngle> FNodes;
    std::vector<TCone> FArcs;
    std::vector<TSide> FSides;
    std::unordered_map<std::uint64_t, std::int32_t> FIndex;
};

// What is known to be black on the raster, learnt from its pixels as the walk asks, in tiles of
// 8 x 8 pixels. A pixel never turns white again while the tree is drawn, so a tile once seen
// all black stays so; a tile that is not remembers one of its white pixels, which answers the
// next question about it at once while it stays white. Parts of a tile beyond the raster's
// edge do not count: nothing drawn there shows.
class TCoverage {
public:
    TCoverage(const std::uint32_t* Bits, std::int32_t Width, std::int32_t Height)
        : FBits(Bits), FWidth(Width), FHeight(Height), FColumns((Width + TileSize - 1) / TileSize),
          FRows((Height + TileSize - 1) / TileSize),
          FTiles(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows)),
          FBlockColumns((FColumns + BlockTiles - 1) / BlockTiles), FBlockRows((FRows + BlockTiles - 1) / BlockTiles),
          FBlocks(static_cast<std::size_t>(FBlockColumns) * static_cast<std::size_t>(FBlockRows)),
          FBlackSums(static_cast<std::size_t>(FBlockColumns + 1) * static_cast<std::size_t>(FBlockRows + 1))
    {
    }

    // Whether all is black: then nothing drawn can change a pixel.
    bool Full() const { return FBlackTiles == FTiles.size(); }

    // Cuts the box of columns Left..Right and rows Top..Bottom to the raster; false when
    // nothing of it is left.
    bool CutToRaster(std::int64_t& Left, std::int64_t& Top, std::int64_t& Right, std::int64_t& Bottom) const
    {
        Left = std::max<std::int64_t>(Left, 0);
        Top = std::max<std::int64_t>(Top, 0);
        Right = std::min<std::int64_t>(Right, FWidth - 1);
        Bottom = std::min<std::int64_t>(Bottom, FHeight - 1);
        return Left <= Right && Top <= Bottom;
    }

    // Whether every tile that meets columns Left..Right and rows Top..Bottom (cut to the
    // raster) is known to be all black, as BlocksBlack below asks of blocks: a finer look for
    // boxes inside black patches narrower than blocks. The table of sums is made again once
    // tiles have turned black and enough questions have been asked since: one that lags only
    // knows of fewer black tiles.
    bool TilesBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
    {
        if (!CutToRaster(Left, Top, Right, Bottom))
            return true;
        const std::size_t Stride = static_cast<std::size_t>(FColumns) + 1;
        if (FTileSumsStale && ++FTileQuestions >= TileQuestionsPerSums) {
            FTileQuestions = 0;
            FTileSums.resize(Stride * (static_cast<std::size_t>(FRows) + 1));
            for (std::size_t Y = 1; Y <= static_cast<std::size_t>(FRows); ++Y) {
                std::int32_t Row = 0;
                for (std::size_t X = 1; X < Stride; ++X) {
                    Row += FTiles[(Y - 1) * (Stride - 1) + X - 1].Black ? 1 : 0;
                    FTileSums[Y * Stride + X] = FTileSums[(Y - 1) * Stride + X] + Row;
                }
            }
            FTileSumsStale = false;
        }
        const auto TX0 = static_cast<std::size_t>(Left / TileSize), TX1 = static_cast<std::size_t>(Right / TileSize) + 1;
        const auto TY0 = static_cast<std::size_t>(Top / TileSize), TY1 = static_cast<std::size_t>(Bottom / TileSize) + 1;
        const std::int32_t BlackTiles = FTileSums[TY1 * Stride + TX1] - FTileSums[TY0 * Stride + TX1] -
                                        FTileSums[TY1 * Stride + TX0] + FTileSums[TY0 * Stride + TX0];
        return BlackTiles == static_cast<std::int32_t>((TX1 - TX0) * (TY1 - TY0));
    }

    // Whether every block that meets columns Left..Right and rows Top..Bottom (cut to the
    // raster) is known to be all black, counted from a table of sums: a cheap first look,
    // whatever the size of the box.
    bool BlocksBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const
    {
        if (!CutToRaster(Left, Top, Right, Bottom))
            return true;
        const auto BX0 = static_cast<std::size_t>(Left / BlockSize), BX1 = static_cast<std::size_t>(Right / BlockSize) + 1;
        const auto BY0 = static_cast<std::size_t>(Top / BlockSize), BY1 = static_cast<std::size_t>(Bottom / BlockSize) + 1;
        const std::size_t Stride = static_cast<std::size_t>(FBlockColumns) + 1;
        const std::int32_t BlackBlocks = FBlackSums[BY1 * Stride + BX1] - FBlackSums[BY0 * Stride + BX1] -
                                         FBlackSums[BY1 * Stride + BX0] + FBlackSums[BY0 * Stride + BX0];
        return BlackBlocks == static_cast<std::int32_t>((BX1 - BX0) * (BY1 - BY0));
    }

    // Whether every pixel of columns Left..Right and rows Top..Bottom (inside the raster) is
    // black, as far as it takes at most MaxTiles tiles to tell; false when it would take more.
    bool BoxBlack(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom, std::int32_t MaxTiles)
    {
        if (Full())
            return true;
        // The white pixel that answered the last such question often answers this one.
        if (FWitnessX >= Left && FWitnessX <= Right && FWitnessY >= Top && FWitnessY <= Bottom &&
            !Black(FWitnessX, FWitnessY))
            return false;
        // A box a few pixels thin goes by its rows or columns, through their runs of black.
        if (Right - Left < ThinBox || Bottom - Top < ThinBox) {
            const bool Vertical = Right - Left < Bottom - Top;
            for (std::int32_t Line = Vertical ? Left : Top; Line <= (Vertical ? Right : Bottom); ++Line) {
                const std::int32_t At = FirstWhite(Vertical, Line, Vertical ? Top : Left);
                if (At <= (Vertical ? Bottom : Right)) {
                    FWitnessX = Vertical ? Line : At;
                    FWitnessY = Vertical ? At : Line;
                    return false;
                }
            }
            return true;
        }
        const std::int32_t TileLeft = Left / TileSize, TileRight = Right / TileSize;
        const std::int32_t TileTop = Top / TileSize, TileBottom = Bottom / TileSize;
        if ((TileRight - TileLeft + 1) * (TileBottom - TileTop + 1) > MaxTiles)
            return false;
        for (std::int32_t TY = TileTop; TY <= TileBottom; ++TY)
            for (std::int32_t TX = TileLeft; TX <= TileRight; ++TX) {
                if (TileBlack(TX, TY))
                    continue;
                // A tile that is not all black may still be where the box only grazes it.
                const std::int32_t X0 = std::max(Left, TX * TileSize), X1 = std::min(Right, TX * TileSize + TileSize - 1);
                const std::int32_t Y0 = std::max(Top, TY * TileSize), Y1 = std::min(Bottom, TY * TileSize + TileSize - 1);
                if (X0 == TX * TileSize && X1 == std::min(FWidth - 1, TX * TileSize + TileSize - 1) &&
                    Y0 == TY * TileSize && Y1 == std::min(FHeight - 1, TY * TileSize + TileSize - 1))
                    return false;
                for (std::int32_t Y = Y0; Y <= Y1; ++Y)
                    for (std::int32_t X = X0; X <= X1; ++X)
                        if (!Black(X, Y)) {
                            FWitnessX = X;
                            FWitnessY = Y;
                            return false;
                        }
            }
        return true;
    }

    // Whether every pixel inside the raster that the line from (X1, Y1) to (X2, Y2) could light
    // is black: first asked of blocks of tiles, and only if that fails of single tiles.
    bool LineBlack(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        if (Full())
            return true;
        // Most lines inside a black patch show it already by the blocks round their ends.
        if (BlocksBlack(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)) ||
            TilesBlack(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)))
            return true;
        const TSpan Span(X1, Y1, X2, Y2, FWidth, FHeight);
        if (Span.First > Span.Last)
            return true;  // nothing of it lies inside the raster, or it lights nothing
        if (Span.DV == 0) {
            // A line along a row or a column: its pixels themselves, through the runs of black.
            if (Span.V0 < 0 || Span.V0 >= Span.VLimit)
                return true;
            return FirstWhite(Span.Steep, static_cast<std::int32_t>(Span.V0), static_cast<std::int32_t>(Span.First)) >
                   Span.Last;
        }
        // A stripe of blocks that are not all black is looked at again tile by tile.
        return Span.Covered(BlockSize, Span.First, Span.Last, [&](std::int64_t From, std::int64_t To, std::int64_t Low,
                                                                  std::int64_t High) {
            for (std::int64_t Block = Low / BlockSize; Block <= High / BlockSize; ++Block)
                if (!(Span.Steep ? BlockBlack(static_cast<std::int32_t>(Block), static_cast<std::int32_t>(From / BlockSize))
                                 : BlockBlack(static_cast<std::int32_t>(From / BlockSize), static_cast<std::int32_t>(Block))))
                    return Span.Covered(TileSize, From, To, [&](std::int64_t F, std::int64_t, std::int64_t L, std::int64_t H) {
                        for (std::int64_t Tile = L / TileSize; Tile <= H / TileSize; ++Tile)
                            if (!(Span.Steep ? TileBlack(static_cast<std::int32_t>(Tile), static_cast<std::int32_t>(F / TileSize))
                                             : TileBlack(static_cast<std::int32_t>(F / TileSize), static_cast<std::int32_t>(Tile))))
                                return false;
                        return true;
                    });
            return true;
        });
    }

    // Whether every pixel of the raster is black whose centre lies in the band, measured from
    // (X, Y), of points U0..U1 along the unit direction (UX, UY) and V0..V1 across it
    // (across meaning (-UY, UX)). Pixels are checked a row at a time against a bitmap of the
    // pixels not yet seen black; false (which only costs time) when the band has more than
    // MaxRows rows in the raster.
    bool BandBlack(std::int32_t X, std::int32_t Y, double UX, double UY, double U0, double U1, double V0, double V1,
                   std::int64_t MaxRows)
    {
        if (Full())
            return true;
        constexpr double Margin = 1e-4;
        // The white pixel that answered the last such question often answers this one.
        if (FBandWitnessX >= 0 && !Black(FBandWitnessX, FBandWitnessY)) {
            const double DX = FBandWitnessX - X, DY = FBandWitnessY - Y;
            const double U = DX * UX + DY * UY, V = DY * UX - DX * UY;
            if (U >= U0 && U <= U1 && V >= V0 && V <= V1)
                return false;
        }
        double Low = std::numeric_limits<double>::max(), High = -Low, Leftmost = Low, Rightmost = High;
        for (const double U : {U0, U1})
            for (const double V : {V0, V1}) {
                const double DX = U * UX - V * UY, DY = U * UY + V * UX;
                Low = std::min(Low, DY);
                High = std::max(High, DY);
                Leftmost = std::min(Leftmost, DX);
                Rightmost = std::max(Rightmost, DX);
            }
        const std::int64_t FirstRow = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(Y + Low - Margin)), 0);
        const std::int64_t LastRow =
            std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(Y + High + Margin)), FHeight - 1);
        if (LastRow - FirstRow >= MaxRows)
            return false;
        if (FMaybeWhite.empty()) {
            FWords = (FWidth + 63) / 64;
            FMaybeWhite.assign(static_cast<std::size_t>(FWords) * static_cast<std::size_t>(FHeight), ~std::uint64_t{0});
            if (FWidth % 64 != 0)
                for (std::int32_t Row = 0; Row < FHeight; ++Row)
                    FMaybeWhite[static_cast<std::size_t>(Row) * static_cast<std::size_t>(FWords) +
                                static_cast<std::size_t>(FWords - 1)] = ~std::uint64_t{0} >> (64 - FWidth % 64);
        }
        // Along a row the band is cut by its two pairs of sides, each pair bounding the row's
        // columns between two lines in the row; a pair that nearly follows the rows is left to
        // the bounds of the corners (more pixels, never fewer). Doubles with a wide margin
        // suffice for pixels: the bounds only ever grow by it.
        constexpr double RowMargin = 1e-3;
        double Slope[2] = {0, 0}, From[2] = {-1e300, -1e300}, To[2] = {1e300, 1e300};
        const double Across[2] = {UX, -UY}, Along[2] = {UY, UX}, Lo[2] = {U0, V0}, Hi[2] = {U1, V1};
        for (int I = 0; I < 2; ++I) {
            if (std::fabs(Across[I]) < 1e-3)
                continue;
            double P = Lo[I] / Across[I], Q = Hi[I] / Across[I];
            if (P > Q)
                std::swap(P, Q);
            Slope[I] = -Along[I] / Across[I];
            From[I] = X + P - RowMargin;
            To[I] = X + Q + RowMargin;
        }
        const double FirstColumn = std::max(X + Leftmost - RowMargin, 0.0);
        const double LastColumn = std::min(X + Rightmost + RowMargin, FWidth - 1.0);
        for (std::int64_t Row = FirstRow; Row <= LastRow;) {
            // A whole row of tiles that are all black is passed at once, over columns bounded
            // for all its rows: each pair of sides moves linearly along them.
            if (Row % TileSize == 0 && Row + TileSize - 1 <= LastRow) {
                const double Top = static_cast<double>(Row - Y), Bottom = Top + (TileSize - 1);
                const double Start =
                    std::max({FirstColumn, std::min(From[0] + Top * Slope[0], From[0] + Bottom * Slope[0]),
                              std::min(From[1] + Top * Slope[1], From[1] + Bottom * Slope[1])});
                const double End = std::min({LastColumn, std::max(To[0] + Top * Slope[0], To[0] + Bottom * Slope[0]),
                                             std::max(To[1] + Top * Slope[1], To[1] + Bottom * Slope[1])});
                if (Start > End ||
                    TileRowBlack(static_cast<std::int32_t>(Row / TileSize), static_cast<std::int32_t>(Start),
                                 static_cast<std::int32_t>(End))) {
                    Row += TileSize;
                    continue;
                }
            }
            const double DY = static_cast<double>(Row - Y);
            const double Start = std::max({FirstColumn, From[0] + DY * Slope[0], From[1] + DY * Slope[1]});
            const double End = std::min({LastColumn, To[0] + DY * Slope[0], To[1] + DY * Slope[1]});
            if (Start <= End) {
                // Start >= 0 here; End may be below 0 only if Start > End.
                auto First = static_cast<std::int32_t>(Start);
                First += First < Start ? 1 : 0;
                const auto Last = static_cast<std::int32_t>(End);
                if (First <= Last && !RowBlack(static_cast<std::int32_t>(Row), First, Last))
                    return false;
            }
            ++Row;
        }
        return true;
    }

private:
    // Whether pixels First..Last of row Row are black; the bitmap forgets each pixel seen black.
    bool RowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last)
    {
        std::uint64_t* Words = &FMaybeWhite[static_cast<std::size_t>(Row) * static_cast<std::size_t>(FWords)];
        for (std::int32_t W = First / 64; W <= Last / 64; ++W) {
            std::uint64_t Mask = ~std::uint64_t{0};
            if (W == First / 64)
                Mask &= ~std::uint64_t{0} << (First % 64);
            if (W == Last / 64)
                Mask &= ~std::uint64_t{0} >> (63 - Last % 64);
            for (std::uint64_t Maybe = Words[W] & Mask; Maybe != 0; Maybe &= Maybe - 1) {
                const int Bit = std::countr_zero(Maybe);
                const std::int32_t X = W * 64 + Bit;
                if (!Black(X, Row)) {
                    FBandWitnessX = X;
                    FBandWitnessY = Row;
                    return false;
                }
                Words[W] &= ~(std::uint64_t{1} << Bit);
            }
        }
        return true;
    }

    // Whether the tiles of tile row Row that hold columns First..Last are all black.
    bool TileRowBlack(std::int32_t Row, std::int32_t First, std::int32_t Last)
    {
        for (std::int32_t Column = First / TileSize; Column <= Last / TileSize; ++Column)
            if (!TileBlack(Column, Row))
                return false;
        return true;
    }

    static constexpr std::int32_t TileSize = 8;
    static constexpr std::int32_t TileQuestionsPerSums = 256;
    static constexpr std::int32_t ThinBox = 4;
    static constexpr std::int32_t BlockTiles = 8;  // a block is BlockTiles x BlockTiles tiles
    static constexpr std::int32_t BlockSize = TileSize * BlockTiles;
    static constexpr std::uint32_t BlackPixel = PixelOf(clBlack);

    // A line, with its major axis U (x when |dx| >= |dy|) running forwards, cut to the
    // raster along U. Along U the line lights one pixel per step, at the whole number nearest
    // to the ideal line's minor coordinate, so at the floor or the ceiling of it.
    struct TSpan {
        bool Steep;
        std::int64_t U0, V0, DU, DV;
        std::int64_t First, Last;  // the stretch of U inside the raster; empty if DU = 0
        std::int64_t VLimit;

        TSpan(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2, std::int64_t Width,
              std::int64_t Height)
        {
            const std::int64_t DX = X2 - X1, DY = Y2 - Y1;
            Steep = (DY < 0 ? -DY : DY) > (DX < 0 ? -DX : DX);
            U0 = Steep ? Y1 : X1;
            V0 = Steep ? X1 : Y1;
            std::int64_t U1 = Steep ? Y2 : X2, V1 = Steep ? X2 : Y2;
            if (U1 < U0) {
                std::swap(U0, U1);
                std::swap(V0, V1);
            }
            DU = U1 - U0;
            DV = V1 - V0;
            First = std::max<std::int64_t>(U0, 0);
            Last = DU == 0 ? -1 : std::min<std::int64_t>(U1, (Steep ? Height : Width) - 1);
            VLimit = Steep ? Width : Height;
        }

        // Whether Stripe(From, To, Low, High) holds for each stripe of U, Size wide and aligned
        // to multiples of Size, that meets Begin..End: From..To is the stripe's part of
        // Begin..End and Low..High (never empty, inside the raster) holds the minor coordinates
        // of the pixels the line could light there. The ideal minor coordinate
        // V0 + (U - U0) DV / DU is monotone along U; Q and R hold its floor and remainder
        // (times DU) at a stripe's start, and a stripe's minor coordinates lie between the
        // floors at its start and at the next stripe's, one more on the far side.
        template <class TStripe>
        bool Covered(std::int64_t Size, std::int64_t Begin, std::int64_t End, TStripe Stripe) const
        {
            std::int64_t U = Begin;
            std::int64_t Q = FloorDiv(V0 * DU + (U - U0) * DV, DU);
            std::int64_t Next = (U / Size + 1) * Size;  // the first stripe may start inside a cell
            std::int64_t NextQ = FloorDiv(V0 * DU + (Next - U0) * DV, DU);
            std::int64_t NextR = V0 * DU + (Next - U0) * DV - NextQ * DU;
            const std::int64_t StepQ = FloorDiv(Size * DV, DU), StepR = Size * DV - StepQ * DU;
            for (;;) {
                const std::int64_t Low = std::max<std::int64_t>(DV >= 0 ? Q : NextQ, 0);
                const std::int64_t High = std::min((DV >= 0 ? NextQ : Q) + 1, VLimit - 1);
                if (Low <= High && !Stripe(U, std::min(Next - 1, End), Low, High))
                    return false;
                if (Next > End)
                    return true;
                U = Next;
                Q = NextQ;
                Next += Size;
                NextQ += StepQ;
                NextR += StepR;
                if (NextR >= DU) {
                    NextR -= DU;
                    ++NextQ;
                }
            }
        }
    };

    struct TTile {
        bool Black = false;
        std::uint8_t White = 0;  // the tile's pixel, row by row, that was last seen white
    };
    struct TBlock {
        bool Black = false;
        std::uint8_t White = 0;  // the block's tile, row by row, that was last seen not all black
    };

    static std::int64_t FloorDiv(std::int64_t A, std::int64_t B)  // B > 0
    {
        return A >= 0 ? A / B : -((-A + B - 1) / B);
    }
    static std::int64_t CeilDiv(std::int64_t A, std::int64_t B)  // B > 0
    {
        return -FloorDiv(-A, B);
    }

    bool TileBlack(std::int32_t TX, std::int32_t TY)
    {
        TTile& Tile = FTiles[static_cast<std::size_t>(TY) * static_cast<std::size_t>(FColumns) +
                             static_cast<std::size_t>(TX)];
        if (Tile.Black)
            return true;
        // The pixels before the one last seen white were black then, and still are.
        const std::int32_t Left = TX * TileSize, Top = TY * TileSize;
        const std::int32_t Width = std::min(TileSize, FWidth - Left), Height = std::min(TileSize, FHeight - Top);
        for (std::int32_t I = Tile.White; I < TileSize * TileSize; ++I) {
            const std::int32_t X = I % TileSize, Y = I / TileSize;
            if (X >= Width || Y >= Height)
                continue;
            if (FBits[static_cast<std::size_t>(Top + Y) * static_cast<std::size_t>(FWidth) +
                      static_cast<std::size_t>(Left + X)] != BlackPixel) {
                Tile.White = static_cast<std::uint8_t>(I);
                return false;
            }
        }
        Tile.Black = true;
        ++FBlackTiles;
        FTileSumsStale = true;
        return true;
    }

    bool Black(std::int32_t X, std::int32_t Y) const
    {
        return FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X)] ==
               BlackPixel;
    }

    // The first pixel from Start on along row Line (or column Line, for Vertical) that is not
    // black, or the row's (column's) length. Links[I] points at or before the first pixel from
    // I on not yet known to be black; each row and column gets its links when first asked.
    std::int32_t FirstWhite(bool Vertical, std::int32_t Line, std::int32_t Start)
    {
        auto& AllLinks = Vertical ? FColumnLinks : FRowLinks;
        const std::int32_t Count = Vertical ? FHeight : FWidth;
        if (AllLinks.empty())
            AllLinks.resize(static_cast<std::size_t>(Vertical ? FWidth : FHeight));
        std::vector<std::int32_t>& Links = AllLinks[static_cast<std::size_t>(Line)];
        if (Links.empty()) {
            Links.resize(static_cast<std::size_t>(Count) + 1);
            for (std::int32_t I = 0; I <= Count; ++I)
                Links[static_cast<std::size_t>(I)] = I;
        }
        std::int32_t I = Start;
        for (;;) {
            while (Links[static_cast<std::size_t>(I)] != I) {
                Links[static_cast<std::size_t>(I)] = Links[static_cast<std::size_t>(Links[static_cast<std::size_t>(I)])];
                I = Links[static_cast<std::size_t>(I)];
            }
            if (I == Count || !(Vertical ? Black(Line, I) : Black(I, Line)))
                return I;
            Links[static_cast<std::size_t>(I)] = I + 1;
        }
    }

    bool BlockBlack(std::int32_t BX, std::int32_t BY)
    {
        TBlock& Block = FBlocks[static_cast<std::size_t>(BY) * static_cast<std::size_t>(FBlockColumns) +
                                static_cast<std::size_t>(BX)];
        if (Block.Black)
            return true;
        const std::int32_t Columns = std::min(BlockTiles, FColumns - BX * BlockTiles);
        const std::int32_t Count = Columns * std::min(BlockTiles, FRows - BY * BlockTiles);
        for (std::int32_t I = Block.White; I < Count; ++I) {
            if (!TileBlack(BX * BlockTiles + I % Columns, BY * BlockTiles + I / Columns)) {
                Block.White = static_cast<std::uint8_t>(I);
                return false;
            }
        }
        Block.Black = true;
        // Few blocks ever turn black: the table of sums is simply made again.
        const std::size_t Stride = static_cast<std::size_t>(FBlockColumns) + 1;
        for (std::size_t Y = 1; Y <= static_cast<std::size_t>(FBlockRows); ++Y)
            for (std::size_t X = 1; X < Stride; ++X)
                FBlackSums[Y * Stride + X] = FBlackSums[(Y - 1) * Stride + X] + FBlackSums[Y * Stride + X - 1] -
                                             FBlackSums[(Y - 1) * Stride + X - 1] +
                                             (FBlocks[(Y - 1) * (Stride - 1) + X - 1].Black ? 1 : 0);
        return true;
    }

    const std::uint32_t* FBits;
    std::int32_t FWidth, FHeight;
    std::int32_t FColumns, FRows;
    std::vector<TTile> FTiles;
    std::vector<std::int32_t> FTileSums;  // black tiles above and left of each tile corner
    bool FTileSumsStale = true;
    std::int32_t FTileQuestions = TileQuestionsPerSums;
    std::size_t FBlackTiles = 0;
    std::int32_t FBlockColumns, FBlockRows;
    std::vector<TBlock> FBlocks;
    std::vector<std::int32_t> FBlackSums;  // black blocks above and left of each block corner
    std::vector<std::vector<std::int32_t>> FRowLinks, FColumnLinks;
    std::int32_t FWitnessX = -1, FWitnessY = -1;
    std::int32_t FWords = 0;                 // bitmap words per row
    std::vector<std::uint64_t> FMaybeWhite;  // a bit for each pixel not yet seen black
    std::int32_t FBandWitnessX = -1, FBandWitnessY = -1;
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

// A subtree is looked at tile by tile only while that is cheap next to walking it.
constexpr std::int32_t MaxBoxTiles = 64;
constexpr Extended NearlyOne = 0.5L;
// A band is looked at only round a subtree with generations below its branch, and only
// where it is narrow and does not run across too many rows.
constexpr std::int32_t MinBandBelow = 1;
constexpr double MaxBandWidth = 64;
constexpr std::int64_t MaxBandRows = 256;
// Subtrees of at most this many generations below their branch are followed ahead.
constexpr std::int32_t MaxLookBelow = 2;

class TTreeWalk {
public:
    TTreeWalk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TTreeShortcuts Shortcuts)
        : FCanvas(Canvas), FRaster(Raster), FShortcuts(Shortcuts), FRandom(ProcessRandom()), FAge(Fields.Age),
          FRnd(Fields.RND), FLeftAngle(ToRadians(Fields.LeftAngle)), FRightAngle(ToRadians(Fields.RightAngle)),
          FAngles(FLeftAngle, FRightAngle)
    {
        FJitter = std::max(FRnd - 1, 0);
        FSettled = 4 * FJitter + 3;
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
        if (FRaster && CanPassOver(Level, X, Y, Len, NL, Angle, Node, Below)) {
            // Each call that is not in the last generation draws two numbers.
            FRandom.Skip((std::uint64_t{2} << Below) - 2);
            return;
        }
        if (FRaster && FShortcuts.SkipOverBlack && Node >= 0 && Below <= MaxLookBelow) {
            // A small subtree is cheaper to follow without drawing than to draw: the box of
            // all the points its lines run between holds all their pixels.
            TRandom Ahead = FRandom;
            TBox Box{X, Y, X, Y};
            if (Extent(X, Y, NL, Node, Below, Ahead, Box) &&
                FCoverage.front().TilesBlack(Box.Left, Box.Top, Box.Right, Box.Bottom)) {
                FRandom = Ahead;
                return;
            }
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
        // Pixels only ever turn black, so the picture does not depend on the order of the
        // segments; a branch drawn before its subtrees blackens their way early, and more of
        // them can then be passed over.
        const bool BranchFirst = FRaster && FShortcuts.SkipOverBlack;
        if (BranchFirst)
            Segment(X, Y, X2, Y2);
        // The right child's number is drawn only after the whole left subtree.
        Draw(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))), LeftAngle,
             LeftNode);
        Draw(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))), RightAngle,
             RightNode);
        if (!BranchFirst)
            Segment(X, Y, X2, Y2);
    }

    struct TBox {
        std::int32_t Left, Top, Right, Bottom;
        void Add(std::int32_t X, std::int32_t Y)
        {
            Left = std::min(Left, X);
            Right = std::max(Right, X);
            Top = std::min(Top, Y);
            Bottom = std::max(Bottom, Y);
        }
    };

    // Adds to Box the tips and twig ends of the subtree, drawing its random numbers from
    // Random as the walk would; false where the angle table has run out.
    bool Extent(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below, TRandom& Random,
                TBox& Box)
    {
        const TAngles::TAngle& A = Below == 0 ? FAngles.WithTwigs(Node) : FAngles[Node];
        const std::int32_t X2 = Pixel(Extended(X) + Extended(NL) * A.Cos);
        const std::int32_t Y2 = Pixel(Extended(Y) + Extended(NL) * A.Sin);
        Box.Add(X2, Y2);
        if (Below == 0) {
            Box.Add(Pixel(Extended(X2) + Extended(NL) * A.LeftCos), Pixel(Extended(Y2) + Extended(NL) * A.LeftSin));
            Box.Add(Pixel(Extended(X2) + Extended(NL) * A.RightCos), Pixel(Extended(Y2) + Extended(NL) * A.RightSin));
            return true;
        }
        const std::int32_t L = FAngles.LeftChild(Node), R = FAngles.RightChild(Node);
        if (L < 0 || R < 0)
            return false;
        const auto Child = [&](std::int32_t C) {
            const auto Len = NL + static_cast<std::int32_t>(Random.Next(static_cast<std::uint32_t>(FRnd)));
            return Extent(X2, Y2, static_cast<std::int32_t>(Shrink(Len)), C, Below - 1, Random, Box);
        };
        return Child(L) && Child(R);
    }

    // How far any point of a subtree can lie from its base, in x and in y: the sum of the
    // longest branch each generation can have, plus the longest twig. The jitter J = RND - 1
    // at most is added to a length before it is shortened again: lengths above 4 J + 2.5
    // shrink, and none below that grows past it, so from Settled = 4 J + 3 down every
    // generation's bound is Settled (its shortening gives 4 J + 2).
    std::int64_t Reach(std::int64_t NL, std::int32_t Below) const
    {
        std::int64_t Longest = NL < 0 ? -NL : NL;
        std::int64_t Sum = Longest;
        for (std::int32_t I = 0; I < Below; ++I) {
            if (Longest <= FSettled)
                return Sum + (Below - I + 1) * FSettled;
            Longest = Shrink(Longest + FJitter);
            Sum += Longest;
        }
        return Sum + Longest;
    }

    // The same bound along one axis, where no branch or twig has a |cos| (or |sin|) above
    // Most. A branch of length at most N then moves its tip by at most A = N Most before
    // rounding (the product rounds no higher), and Round keeps that within ceil(A), or
    // within nothing when A stays below a half.
    std::int64_t ReachAlong(std::int64_t NL, std::int32_t Below, Extended Most) const
    {
        const auto Move = [Most](std::int64_t N) -> std::int64_t {
            const Extended A = Extended(N) * Most;
            if (A < 0.4999L)
                return 0;
            const std::int64_t Nearest = std::llrint(A);  // ceil(A), without switching rounding modes
            return Nearest < A ? Nearest + 1 : Nearest;
        };
        std::int64_t Longest = NL < 0 ? -NL : NL;
        std::int64_t Sum = Move(Longest);
        for (std::int32_t I = 0; I < Below; ++I) {
            if (Longest <= FSettled)
                return Sum + (Below - I + 1) * Move(FSettled);
            Longest = Shrink(Longest + FJitter);
            Sum += Move(Longest);
        }
        return Sum + Move(Longest);
    }

    // Whether the subtree starting here (this branch and all that grows on it) can leave any
    // pixel changed.
    bool CanPassOver(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t NL,
                     double Angle, std::int32_t Node, std::int32_t Below)
    {
        if (!FShortcuts.SkipOutside && !FShortcuts.SkipRepeats && !FShortcuts.SkipOverBlack)
            return false;
        std::int64_t RX, RY;
        RX = RY = Reach(NL, Below);
        if (FShortcuts.SkipOutside && (FWidth <= 0 || FHeight <= 0 || std::int64_t{X} + RX < 0 ||
                                       std::int64_t{Y} + RY < 0 || std::int64_t{X} - RX >= FWidth ||
                                       std::int64_t{Y} - RY >= FHeight))
            return true;
        if (Node >= 0) {
            // Worth the closer look only where the subtree keeps nearly to one axis.
            const auto [MostCos, MostSin] = FAngles.Spread(Node, Below);
            if (MostCos < NearlyOne)
                RX = ReachAlong(NL, Below, MostCos);
            if (MostSin < NearlyOne)
                RY = ReachAlong(NL, Below, MostSin);
        }
        const std::int64_t Left = std::int64_t{X} - RX, Right = std::int64_t{X} + RX;
        const std::int64_t Top = std::int64_t{Y} - RY, Bottom = std::int64_t{Y} + RY;
        const bool Outside = FWidth <= 0 || FHeight <= 0 || Right < 0 || Bottom < 0 || Left >= FWidth || Top >= FHeight;
        if (FShortcuts.SkipOutside && ((RX == 0 && RY == 0) || Outside))
            return true;
        if (FShortcuts.SkipRepeats && FRnd <= 1 &&
            FRepeats.Seen({X, Y, Len, Level, std::bit_cast<std::uint64_t>(Angle)}))
            return true;
        if (FShortcuts.SkipOverBlack && !Outside &&
            (FCoverage.front().BlocksBlack(Left, Top, Right, Bottom) ||
             FCoverage.front().TilesBlack(Left, Top, Right, Bottom)))
            return true;
        if (FShortcuts.SkipOverBlack && !Outside &&
            FCoverage.front().BoxBlack(static_cast<std::int32_t>(std::max<std::int64_t>(Left, 0)),
                                       static_cast<std::int32_t>(std::max<std::int64_t>(Top, 0)),
                                       static_cast<std::int32_t>(std::min<std::int64_t>(Right, FWidth - 1)),
                                       static_cast<std::int32_t>(std::min<std::int64_t>(Bottom, FHeight - 1)),
                                       MaxBoxTiles))
            return true;
        if (FShortcuts.SkipOverBlack && !Outside && Node >= 0 && Below >= MinBandBelow)
            return BandBlack(X, Y, NL, Node, Below);
        return false;
    }

    // Whether the subtree lies in a band over black pixels, where each of its generations
    // keeps to a narrow arc of directions (bundles of nearly parallel lines, or lines that
    // turn back on them, whose boxes along the axes are mostly white). The band runs along the
    // subtree's branch (UX, UY). Every tip is its base moved by N (cos, sin) and rounded: with
    // N within Low..High for its generation and the direction within that generation's arc,
    // the move along the branch and across it lies between the least and most of N times the
    // cosines and sines of Side (bilinear in the two, so at the corners), and rounding each
    // coordinate by up to a half adds at most (|UX| + |UY|) / 2 to either. The tips of each
    // generation so lie between the sums of those bounds over the generations up to it; the
    // band holds them all and the base, and being convex the lines between them; a line's
    // pixels lie within a half of it.
    bool BandBlack(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below)
    {
        const std::int32_t Sides = FAngles.Sides(Node, Below);
        if (Sides < 0)
            return false;
        // Doubles suffice, with a margin far above their rounding at any accepted length.
        constexpr double Margin = 1e-4;
        const auto UX = static_cast<double>(FAngles[Node].Cos), UY = static_cast<double>(FAngles[Node].Sin);
        const double Slack = (std::fabs(UX) + std::fabs(UY)) / 2 + Margin;
        // The tips so far along and across, and all points so far.
        double AlongLeast = 0, AlongMost = 0, AcrossLeast = 0, AcrossMost = 0, U0 = 0, U1 = 0, V0 = 0, V1 = 0;
        std::int64_t Low = NL, High = NL;
        // Each generation's branch, and the last one's twigs, as long as the branches that carry them.
        for (std::int32_t I = 0; I <= Below + 1; ++I) {
            const TAngles::TSide& Side = FAngles.Side(Sides + I);
            const auto A = static_cast<double>(Low), B = static_cast<double>(High);
            AlongLeast += std::min({A * Side.CosLeast, A * Side.CosMost, B * Side.CosLeast, B * Side.CosMost}) - Slack;
            AlongMost += std::max({A * Side.CosLeast, A * Side.CosMost, B * Side.CosLeast, B * Side.CosMost}) + Slack;
            AcrossLeast += std::min({A * Side.SinLeast, A * Side.SinMost, B * Side.SinLeast, B * Side.SinMost}) - Slack;
            AcrossMost += std::max({A * Side.SinLeast, A * Side.SinMost, B * Side.SinLeast, B * Side.SinMost}) + Slack;
            U0 = std::min(U0, AlongLeast);
            U1 = std::max(U1, AlongMost);
            V0 = std::min(V0, AcrossLeast);
            V1 = std::max(V1, AcrossMost);
            if (V1 - V0 > MaxBandWidth)
                return false;  // it only widens
            if (I < Below) {
                Low = Shrink(Low);
                High = Shrink(High + FJitter);
            }
        }
        const double Pixel = 0.5 + Margin;
        return FCoverage.front().BandBlack(X, Y, UX, UY, U0 - Pixel, U1 + Pixel, V0 - Pixel, V1 + Pixel, MaxBandRows);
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
            if (FShortcuts.SkipOverBlack && FCoverage.front().LineBlack(X1, Y1, X2, Y2))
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
    std::int64_t FJitter = 0, FSettled = 0;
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
