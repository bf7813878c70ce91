#include "figures/Tree.h"

#include "figures/Angles.h"
#include "figures/Coverage.h"
#include "figures/EndsBand.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/RasterLines.h"
#include "figures/TreeArcBox.h"
#include "figures/TreeBounds.h"
#include "figures/TreeRepeats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

// The tree walks depth first, as the command's recursion does: a call shortens its length,
// finds the tip of its branch, draws the two subtrees on that tip (each with a length drawn
// from the random sequence) and then the branch; the last generation draws its branch and two
// twigs. On a raster the walk passes over whole subtrees that cannot change a pixel, and
// advances the random sequence by the count of numbers such a subtree would have drawn. What
// it knows of the angles is in Angles.h, of a subtree's extent in TreeBounds.h, of the
// raster's black pixels in Coverage.h, and of repeated subtrees in TreeRepeats.h.

namespace figures {

namespace {

// A last generation whose lines are at most this long is drawn without a look at what is
// black, and so is any line as short: the look costs more than the few pixels.
constexpr std::int32_t SmallTwigs = 8;
// A subtree is looked at tile by tile only while that is cheap next to walking it.
constexpr std::int32_t MaxBoxTiles = 64;
// The narrower reach along an axis is worth working out only where the subtree keeps near
// the other axis: every branch and twig with a |cos| (or |sin|) below a half.
constexpr Extended MostSpreadForReachAlong = 0.5L;
// A band is looked at only round a subtree with generations below its branch, and only
// where it is narrow and does not run across too many rows.
constexpr std::int32_t MinBandBelow = 1;
constexpr double MaxBandWidth = 64;
constexpr std::int64_t MaxBandRows = 256;
// Subtrees of at most this many generations below their branch are followed ahead, and of at
// most MaxBandLookBelow where their generations keep to narrow arcs (those a band is made for).
constexpr std::int32_t MaxLookBelow = 2;
constexpr std::int32_t MaxBandLookBelow = 6;
// A look ahead (by box or by band) is given up at a depth while it seldom pays there: it is
// tried while at least one in LookHitRatio tries has been passed over, and once in LookRetry
// calls in any case, so that a depth where it starts to pay is found again.
constexpr std::int64_t LookHitRatio = 8;
constexpr std::int64_t LookRetry = 16;

double ToRadians(std::int32_t Degrees)
{
    return static_cast<double>(Extended(Degrees) * Extended(DegToRad));
}

bool UsesCoverage(const TTreeShortcuts& S)
{
    using enum TTreeShortcut;
    return S.Has(SkipBlackBlocks) || S.Has(SkipBlackBoxes) || S.Has(SkipBlackBands) || S.Has(LookAhead) ||
           S.Has(LookAheadBands) || S.Has(SkipBlackLines);
}

class TTreeWalk {
public:
    TTreeWalk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TRandom& Random,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
        : FCanvas(Canvas), FRaster(Raster), FShortcuts(Shortcuts), FRandom(Random), FStop(std::move(Stop)), FAge(Fields.Age),
          FRnd(Fields.RND), FGrowth(GrowthOf(Fields.RND)), FLeftAngle(ToRadians(Fields.LeftAngle)),
          FRightAngle(ToRadians(Fields.RightAngle)), FAngles(FLeftAngle, FRightAngle)
    {
        if (FRaster) {
            FWidth = FRaster->Width();
            FHeight = FRaster->Height();
            using enum TTreeShortcut;
            FPrunes = On(SkipOutside) || On(SkipRepeats) || On(SkipBlackBlocks) || On(SkipBlackBoxes) ||
                      On(SkipBlackBands);
            if (UsesCoverage(FShortcuts))
                FCoverage.emplace(FRaster->Bits(), FWidth, FHeight);
        }
    }

    void Run(std::int32_t Height)
    {
        if (FCoverage) {
            // Nothing of the tree lies beyond the reach of its trunk.
            const std::int64_t NL = Shrink(Height), R = Reach(NL, FAge - 1, FGrowth);
            FCoverage->LimitTo(TreeRootX - R, TreeRootY - R, TreeRootX + R, TreeRootY + R);
        }
        Draw(0, TreeRootX, TreeRootY, Height, StartAngle, On(TTreeShortcut::CacheAngles) ? FAngles.Of(StartAngle) : -1);
        if (FRaster)
            LeavePen(Height);
    }

    // Looked at in every call and every loop that can run long; one atomic load.
    bool Stopped() const { return FStop.stop_requested(); }

private:
    bool On(TTreeShortcut S) const { return FShortcuts.Has(S); }

    void Draw(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle, std::int32_t Node)
    {
        // A stopped walk returns through every call without drawing; RunTree then puts the
        // random sequence where the whole tree leaves it.
        if (Stopped())
            return;
        const auto NL = static_cast<std::int32_t>(Shrink(Len));
        ++Level;
        const std::int32_t Below = FAge - Level;  // generations still to grow on this branch
        // A last generation of short lines costs less to draw than to look at.
        const bool Small = Below == 0 && NL <= SmallTwigs && NL >= -SmallTwigs;
        if (FPrunes && !Small && CanPassOver(Level, X, Y, Len, NL, Angle, Node, Below)) {
            // Each call that is not in the last generation draws two numbers.
            FRandom.Skip((std::uint64_t{2} << Below) - 2);
            return;
        }
        if (FRaster && Node >= 0 && !Small && LookAhead(X, Y, NL, Node, Below))
            return;
        Extended Cos, Sin;
        if (Node >= 0) {
            Cos = FAngles[Node].Cos;
            Sin = FAngles[Node].Sin;
        } else {
            Cos = std::cos(Extended(Angle));
            Sin = std::sin(Extended(Angle));
        }
        const std::int32_t X2 = RoundBoundedCoordinate(Extended(X) + Extended(NL) * Cos);
        const std::int32_t Y2 = RoundBoundedCoordinate(Extended(Y) + Extended(NL) * Sin);
        if (Below == 0) {
            Segment(X, Y, X2, Y2);
            if (Node >= 0) {
                const TAngles::TAngle& A = FAngles.WithTwigs(Node);
                Segment(X2, Y2, RoundBoundedCoordinate(Extended(X2) + Extended(NL) * A.LeftCos),
                        RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * A.LeftSin));
                Segment(X2, Y2, RoundBoundedCoordinate(Extended(X2) + Extended(NL) * A.RightCos),
                        RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * A.RightSin));
            } else {
                Segment(X2, Y2, RoundBoundedCoordinate(Extended(X2) + Extended(NL) * std::cos(Extended(Angle) - FLeftAngle)),
                        RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * std::sin(Extended(Angle) - FLeftAngle)));
                Segment(X2, Y2, RoundBoundedCoordinate(Extended(X2) + Extended(NL) * std::cos(Extended(Angle) + FRightAngle)),
                        RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * std::sin(Extended(Angle) + FRightAngle)));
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
        const bool BranchFirst = FRaster && On(TTreeShortcut::BranchFirst);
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

    // Whether the subtree, followed ahead without drawing, lies over black pixels: the box of
    // all the points its lines run between holds all their pixels, and so does the band of
    // them along its branch (EndsBand.h). On true the random sequence is where drawing the
    // subtree would leave it.
    bool LookAhead(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below)
    {
        bool ByBox = On(TTreeShortcut::LookAhead) && Below <= MaxLookBelow;
        bool ByBand = On(TTreeShortcut::LookAheadBands) && Below >= MinBandBelow && Below <= MaxBandLookBelow &&
                      FAngles.Sides(Node, Below) >= 0;
        auto& BoxTries = FBoxLookTries[static_cast<std::size_t>(ByBox ? Below : 0)];
        if (ByBox)
            ByBox = BoxTries.Pays();
        auto& Tries = FBandLookTries[static_cast<std::size_t>(ByBand ? Below : 0)];
        if (ByBand)
            ByBand = Tries.Pays();
        if (!ByBox && !ByBand)
            return false;
        TRandom Ahead = FRandom;
        TBox Box{X, Y, X, Y};
        TEndsBand Band(X, Y, static_cast<double>(FAngles[Node].Cos), static_cast<double>(FAngles[Node].Sin));
        if (!(ByBand ? Extent<true>(X, Y, NL, Node, Below, Ahead, Box, Band)
                     : Extent<false>(X, Y, NL, Node, Below, Ahead, Box, Band)))
            return false;
        bool Black = ByBox && FCoverage->TilesBlack(Box.Left, Box.Top, Box.Right, Box.Bottom);
        if (ByBox) {
            ++BoxTries.Tries;
            BoxTries.Hits += Black ? 1 : 0;
        }
        if (!Black && ByBand) {
            const TBand Lit = Band.Lit();
            Black = FCoverage->BandBlack(X, Y, static_cast<double>(FAngles[Node].Cos),
                                         static_cast<double>(FAngles[Node].Sin), Lit.U0, Lit.U1, Lit.V0, Lit.V1,
                                         std::max<std::int64_t>(MaxBandRows, FHeight));
            ++Tries.Tries;
            Tries.Hits += Black ? 1 : 0;
        }
        if (Black)
            FRandom = Ahead;
        return Black;
    }

    // Adds to Box and Band the tips and twig ends of the subtree, drawing its random numbers
    // from Random as the walk would; false where the angle table has run out.
    // (Band only WithBand: the box alone is what small subtrees are looked at by.)
    template <bool WithBand>
    bool Extent(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below, TRandom& Random,
                TBox& Box, TEndsBand& Band)
    {
        if (Stopped())
            return false;  // nothing passed over: the walk itself then stops
        const TAngles::TAngle& A = Below == 0 ? FAngles.WithTwigs(Node) : FAngles[Node];
        const std::int32_t X2 = RoundBoundedCoordinate(Extended(X) + Extended(NL) * A.Cos);
        const std::int32_t Y2 = RoundBoundedCoordinate(Extended(Y) + Extended(NL) * A.Sin);
        Box.Add(X2, Y2);
        if (WithBand)
            Band.Add(X2, Y2);
        if (Below == 0) {
            const std::int32_t LeftX = RoundBoundedCoordinate(Extended(X2) + Extended(NL) * A.LeftCos);
            const std::int32_t LeftY = RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * A.LeftSin);
            const std::int32_t RightX = RoundBoundedCoordinate(Extended(X2) + Extended(NL) * A.RightCos);
            const std::int32_t RightY = RoundBoundedCoordinate(Extended(Y2) + Extended(NL) * A.RightSin);
            Box.Add(LeftX, LeftY);
            Box.Add(RightX, RightY);
            if (WithBand) {
                Band.Add(LeftX, LeftY);
                Band.Add(RightX, RightY);
            }
            return true;
        }
        const std::int32_t L = FAngles.LeftChild(Node), R = FAngles.RightChild(Node);
        if (L < 0 || R < 0)
            return false;
        const auto Child = [&](std::int32_t C) {
            const auto Len = NL + static_cast<std::int32_t>(Random.Next(static_cast<std::uint32_t>(FRnd)));
            return Extent<WithBand>(X2, Y2, static_cast<std::int32_t>(Shrink(Len)), C, Below - 1, Random, Box, Band);
        };
        return Child(L) && Child(R);
    }

    // Whether the subtree starting here (this branch and all that grows on it) can be passed
    // over, leaving every pixel as drawing it would.
    bool CanPassOver(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t NL,
                     double Angle, std::int32_t Node, std::int32_t Below)
    {
        std::int64_t RX, RY;
        RX = RY = Reach(NL, Below, FGrowth);
        if (On(TTreeShortcut::SkipOutside) && (FWidth <= 0 || FHeight <= 0 || std::int64_t{X} + RX < 0 ||
                                       std::int64_t{Y} + RY < 0 || std::int64_t{X} - RX >= FWidth ||
                                       std::int64_t{Y} - RY >= FHeight))
            return true;
        if (On(TTreeShortcut::ReachAlongAxes) && Node >= 0) {
            const auto [MostCos, MostSin] = FAngles.Spread(Node, Below);
            if (MostCos < MostSpreadForReachAlong)
                RX = ReachAlong(NL, Below, FGrowth, MostCos);
            if (MostSin < MostSpreadForReachAlong)
                RY = ReachAlong(NL, Below, FGrowth, MostSin);
        }
        std::int64_t Left = std::int64_t{X} - RX, Right = std::int64_t{X} + RX;
        std::int64_t Top = std::int64_t{Y} - RY, Bottom = std::int64_t{Y} + RY;
        auto& ArcTries = FArcBoxTries[static_cast<std::size_t>(std::min(Below, TreeAgeMax))];
        // A box cut smaller is worth less the smaller the subtree: at the last generations it
        // must cut nearly always.
        if (On(TTreeShortcut::ReachByArcs) && Node >= 0 && ArcTries.Pays(std::int64_t{1} << std::min(Below, 30) >> 1 | 1)) {
            // Both boxes hold the subtree, and so does the part they share.
            if (const std::int32_t Sides = FAngles.AxisSides(Node, Below); Sides >= 0) {
                const TReachBox Box = FArcBoxes.Of(NL, Below, FGrowth, Sides, &FAngles.Side(Sides));
                // It pays where it cuts the box within the raster, which is all the skips ask about.
                const auto Cut = [this](std::int64_t& L, std::int64_t& T, std::int64_t& R, std::int64_t& B) {
                    L = std::max<std::int64_t>(L, 0);
                    T = std::max<std::int64_t>(T, 0);
                    R = std::min<std::int64_t>(R, FWidth - 1);
                    B = std::min<std::int64_t>(B, FHeight - 1);
                };
                std::int64_t L0 = Left, T0 = Top, R0 = Right, B0 = Bottom;
                Cut(L0, T0, R0, B0);
                Left = std::max(Left, X + Box.Left);
                Right = std::min(Right, X + Box.Right);
                Top = std::max(Top, Y + Box.Top);
                Bottom = std::min(Bottom, Y + Box.Bottom);
                std::int64_t L1 = Left, T1 = Top, R1 = Right, B1 = Bottom;
                Cut(L1, T1, R1, B1);
                ++ArcTries.Tries;
                ArcTries.Hits += L1 != L0 || T1 != T0 || R1 != R0 || B1 != B0 ? 1 : 0;
            }
        }
        const bool Outside = FWidth <= 0 || FHeight <= 0 || Right < 0 || Bottom < 0 || Left >= FWidth || Top >= FHeight;
        if (On(TTreeShortcut::SkipOutside) && Outside)
            return true;
        if (On(TTreeShortcut::SkipRepeats) && FRnd <= 1 &&
            FRepeats.Seen({X, Y, Len, Level, std::bit_cast<std::uint64_t>(Angle)}))
            return true;
        if (Outside)
            return false;  // nothing there to be black
        // The looks at what is black give themselves up at a depth where they seldom pass
        // anything over (huge trees, whose every box holds the whole raster).
        // A pass over is worth about as many looks as the subtree has lines, longer lines more.
        auto& Tries = FBlackTries[static_cast<std::size_t>(std::min(Below, TreeAgeMax))];
        const std::int64_t Length = NL < 0 ? -std::int64_t{NL} : NL;
        if (!Tries.Pays((std::int64_t{4} << std::min(Below, 30)) * (1 + std::min<std::int64_t>(Length, 1 << 20) / 16)))
            return false;
        ++Tries.Tries;
        const bool Black = LooksBlack(X, Y, NL, Node, Below, Left, Top, Right, Bottom);
        Tries.Hits += Black ? 1 : 0;
        return Black;
    }

    bool LooksBlack(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below,
                    std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom)
    {
        if (On(TTreeShortcut::SkipBlackBlocks) &&
            (FCoverage->BlocksBlack(Left, Top, Right, Bottom) || FCoverage->TilesBlack(Left, Top, Right, Bottom)))
            return true;
        if (On(TTreeShortcut::SkipBlackBoxes) &&
            FCoverage->BoxBlack(static_cast<std::int32_t>(std::max<std::int64_t>(Left, 0)),
                                static_cast<std::int32_t>(std::max<std::int64_t>(Top, 0)),
                                static_cast<std::int32_t>(std::min<std::int64_t>(Right, FWidth - 1)),
                                static_cast<std::int32_t>(std::min<std::int64_t>(Bottom, FHeight - 1)), MaxBoxTiles))
            return true;
        if (On(TTreeShortcut::SkipBlackBands) && Node >= 0 && Below >= MinBandBelow)
            return BandBlack(X, Y, NL, Node, Below);
        return false;
    }

    // Whether the subtree lies in a band over black pixels, where each of its generations
    // keeps to a narrow arc of directions (bundles of nearly parallel lines, or lines that
    // turn back on them, whose boxes along the axes are mostly white).
    bool BandBlack(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below)
    {
        const std::int32_t Sides = FAngles.Sides(Node, Below);
        if (Sides < 0)
            return false;
        const auto UX = static_cast<double>(FAngles[Node].Cos), UY = static_cast<double>(FAngles[Node].Sin);
        TBand Band;
        if (!BandOf(NL, Below, FGrowth, &FAngles.Side(Sides), UX, UY, MaxBandWidth, Band))
            return false;
        return FCoverage->BandBlack(X, Y, UX, UY, Band.U0, Band.U1, Band.V0, Band.V1, MaxBandRows);
    }

    void Segment(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        if (FRaster) {
            // A line lights only pixels within the box of its ends.
            if (On(TTreeShortcut::SkipOutside) && (std::max(X1, X2) < 0 || std::max(Y1, Y2) < 0 ||
                                           std::min(X1, X2) >= FWidth || std::min(Y1, Y2) >= FHeight))
                return;
            if (On(TTreeShortcut::SkipBlackLines) && std::max(std::abs(X2 - X1), std::abs(Y2 - Y1)) > SmallTwigs &&
                FCoverage->LineBlack(X1, Y1, X2, Y2))
                return;
            // The ends are whole numbers already: straight to the raster, without the
            // extended rounding and the virtual calls.
            TRasterLines::Line(*FRaster, X1, Y1, X2, Y2);
            return;
        }
        DrawSegment(FCanvas, X1, Y1, X2, Y2);
    }

    // Leaves the pen where the full recursion leaves it, whatever was passed over: at the
    // trunk's tip, or for a single generation at the end of the right twig.
    void LeavePen(std::int32_t Height)
    {
        const Extended NL = Extended(Shrink(Height));
        const std::int32_t X2 = RoundBoundedCoordinate(Extended(TreeRootX) + NL * std::cos(Extended(StartAngle)));
        const std::int32_t Y2 = RoundBoundedCoordinate(Extended(TreeRootY) + NL * std::sin(Extended(StartAngle)));
        if (FAge > 1)
            FCanvas.MoveTo(X2, Y2);
        else
            FCanvas.MoveTo(RoundBoundedCoordinate(Extended(X2) + NL * std::cos(Extended(StartAngle) + FRightAngle)),
                           RoundBoundedCoordinate(Extended(Y2) + NL * std::sin(Extended(StartAngle) + FRightAngle)));
    }

    TCanvas& FCanvas;
    TRasterCanvas* FRaster;  // null on any other canvas: no shortcut is taken there
    TTreeShortcuts FShortcuts;
    bool FPrunes = false;  // whether any shortcut that passes over subtrees is on
    TRandom& FRandom;
    std::stop_token FStop;
    std::int32_t FAge;
    std::int32_t FRnd;
    TGrowth FGrowth;
    double FLeftAngle, FRightAngle;
    std::int32_t FWidth = 0, FHeight = 0;
    TAngles FAngles;
    std::optional<TCoverage> FCoverage;  // on a raster, with a shortcut that asks what is black
    TRepeats FRepeats;
    TArcBoxes FArcBoxes;
    // How often a look ahead (or a narrower box, or a look at black) at a depth has paid: it
    // is tried while at least one in Worth tries has paid (LookHitRatio unless said), and once
    // in LookRetry calls in any case.
    struct TLookTries {
        std::int64_t Calls = 0, Tries = 0, Hits = 0;
        bool Pays(std::int64_t Worth = LookHitRatio) { return Hits * Worth >= Tries || Calls++ % LookRetry == 0; }
    };
    std::array<TLookTries, MaxLookBelow + 1> FBoxLookTries{};
    std::array<TLookTries, TreeAgeMax + 1> FArcBoxTries{};  // the same for ReachByArcs, by depth
    std::array<TLookTries, TreeAgeMax + 1> FBlackTries{};   // and for the looks at black boxes and bands
    std::array<TLookTries, MaxBandLookBelow + 1> FBandLookTries{};
};

void Check(bool InRange, const char* Field, std::int32_t Value, const std::string& Range)
{
    if (!InRange)
        throw std::out_of_range(std::string(Field) + " " + std::to_string(Value) + " is out of range: " + Range);
}

// Checks the fields and clears the area; false when nothing more is to be drawn.
bool Begin(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields)
{
    Check(Fields.Age <= TreeAgeMax, "Age", Fields.Age, "at most " + std::to_string(TreeAgeMax));
    Check(Fields.RND <= TreeRndMax, "RND", Fields.RND, "at most " + std::to_string(TreeRndMax));
    Check(Fields.Height >= TreeHeightMin && Fields.Height <= TreeHeightMax, "Height", Fields.Height,
          std::to_string(TreeHeightMin) + " to " + std::to_string(TreeHeightMax));

    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    return Fields.Age > 0 && Fields.RND >= 0;
}

TDrawing Walk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TTreeState& State,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    TRandom AfterTree = State.Random;
    AfterTree.Skip(NumbersOfTree(Fields));
    TTreeWalk(Canvas, Raster, Fields, State.Random, Stop, Shortcuts).Run(Fields.Height);
    if (!Stop.stop_requested())
        return TDrawing::Completed;
    // Every later tree is then the one it would be had this one been drawn to the end.
    State.Random = AfterTree;
    return TDrawing::Stopped;
}

}  // namespace

std::uint64_t NumbersOfTree(const TTreeFields& Fields)
{
    // Two in every call above the last generation.
    if (Fields.Age <= 0 || Fields.Age > TreeAgeMax || Fields.RND < 0)
        return 0;
    return (std::uint64_t{2} << (Fields.Age - 1)) - 2;
}

TDrawing RunTree(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                 TTreeState& State, std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    if (!Begin(Canvas, Width, Height, Fields))
        return TDrawing::Completed;
    return Walk(Canvas, &Canvas, Fields, State, std::move(Stop), Shortcuts);
}

TDrawing StreamTree(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TTreeFields& Fields,
                    TTreeState& State, std::stop_token Stop)
{
    if (!Begin(Canvas, Width, Height, Fields))
        return TDrawing::Completed;
    return Walk(Canvas, nullptr, Fields, State, std::move(Stop), {});
}

}  // namespace figures
