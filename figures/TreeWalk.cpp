#include "figures/TreeWalk.h"

#include "figures/Angles.h"
#include "figures/BlackArea.h"
#include "figures/Coverage.h"
#include "figures/EndsBand.h"
#include "figures/Random.h"
#include "figures/Raster.h"
#include "figures/RasterLines.h"
#include "figures/TreeArcBox.h"
#include "figures/TreeBounds.h"
#include "figures/TreeLookAhead.h"
#include "figures/TreePolicy.h"
#include "figures/TreeRepeats.h"
#include "figures/TreeShapes.h"
#include "figures/TreeTip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

// The tree walks depth first, as the command's recursion does: a call shortens its length,
// finds the tip of its branch, draws the two subtrees on that tip (each with a length drawn
// from the random sequence) and then the branch; the last generation draws its branch and two
// twigs. On a raster the walk passes over whole subtrees that cannot change a pixel, and
// advances the random sequence by the count of numbers such a subtree would have drawn; once
// all the tree can reach is black it ends. What it knows of the angles is in Angles.h, of a
// subtree's extent in TreeBounds.h and TreeArcBox.h, of the raster's black pixels in
// Coverage.h (and of its whole reach in BlackArea.h), of repeated subtrees in TreeRepeats.h and
// TreeShapes.h; TreeLookAhead.h follows a subtree without drawing it, and TreePolicy.h decides
// which check runs where.

namespace figures {

namespace {

class TTreeWalk {
public:
    TTreeWalk(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TRandom& Random,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
        : FCanvas(Canvas), FRaster(Raster), FWidth(Raster ? Raster->Width() : 0),
          FHeight(Raster ? Raster->Height() : 0),
          FPolicy(Shortcuts, FWidth, FHeight, Fields.RND), FRandom(Random), FStop(std::move(Stop)), FAge(Fields.Age),
          FRnd(Fields.RND), FGrowth(GrowthOf(Fields.RND)), FLeftAngle(ToRadians(Fields.LeftAngle)),
          FRightAngle(ToRadians(Fields.RightAngle)), FAngles(FLeftAngle, FRightAngle)
    {
        if (FRaster && FPolicy.LooksAtBlack())
            FCoverage.emplace(FRaster->Bits(), FWidth, FHeight);
    }

    void Run(std::int32_t Height)
    {
        if (FCoverage) {
            // Nothing of the tree lies beyond the reach of its trunk.
            const TTreeBox Whole = TreeReachBox(Height, FAge, FGrowth);
            FCoverage->LimitTo(Whole.Left, Whole.Top, Whole.Right, Whole.Bottom);
            FReach = Whole.Within(FWidth, FHeight);
            if (On(TTreeShortcut::StopWhenBlack) && !FReach.Empty())
                FReachBlack.emplace(FRaster->Bits(), FWidth, FReach, FStop);
        }
        if (FRaster && FRnd <= 1 && On(TTreeShortcut::StampShapes) && On(TTreeShortcut::CacheAngles))
            FShapes.emplace(FAngles, FGrowth, TreeMost(Height, FAge, FGrowth), FPolicy, *FRaster);
        Draw(0, TreeRootX, TreeRootY, Height, StartAngle, On(TTreeShortcut::CacheAngles) ? FAngles.Of(StartAngle) : -1);
    }

    // Looked at in every call and every loop that can run long; one atomic load.
    bool Stopped() const { return FStop.stop_requested(); }
    // Whether the walk ended early because nothing left could change a pixel; the random
    // sequence is then where the walk left it, not where the whole tree leaves it.
    bool EndedBlack() const { return FAllBlack; }

private:
    bool On(TTreeShortcut S) const { return FPolicy.On(S); }

    // Draws the subtree, with its checks or, where the policy decides that they do not pay
    // there, plain.
    void Draw(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle, std::int32_t Node)
    {
        const std::int32_t Below = FAge - Level - 1;
        const bool Decided = FPolicy.Decides(Below);  // never without a raster
        if (Decided && !FPolicy.Walks(Below))
            return DrawPlain(Level, X, Y, Len, Angle, Node);
        DrawChecked(Level, X, Y, Len, Angle, Node);
        if (Decided)
            FPolicy.Walked(Below);
    }

    // The two children's nodes in the angle table (-1 past its end) and their angles, as the
    // recursion passes them on.
    struct TChildren {
        std::int32_t LeftNode, RightNode;
        double LeftAngle, RightAngle;
    };
    TChildren Children(double Angle, std::int32_t Node)
    {
        const std::int32_t LeftNode = Node >= 0 ? FAngles.LeftChild(Node) : -1;
        const std::int32_t RightNode = Node >= 0 ? FAngles.RightChild(Node) : -1;
        return {LeftNode, RightNode,
                LeftNode >= 0 ? FAngles[LeftNode].Value : static_cast<double>(Extended(Angle) - FLeftAngle),
                RightNode >= 0 ? FAngles[RightNode].Value : static_cast<double>(Extended(Angle) + FRightAngle)};
    }

    // The subtree as the recursion draws it, straight to the raster, nothing asked.
    void DrawPlain(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, double Angle,
                   std::int32_t Node)
    {
        if (Stopped())
            return;
        const auto NL = static_cast<std::int32_t>(Shrink(Len));
        ++Level;
        const auto [X2, Y2] = Node >= 0 ? Tip(X, Y, NL, FAngles[Node].Cos, FAngles[Node].Sin)
                                        : Tip(X, Y, NL, std::cos(Extended(Angle)), std::sin(Extended(Angle)));
        if (Level == FAge) {
            TRasterLines::Line(*FRaster, X, Y, X2, Y2);
            const Extended Left = Extended(Angle) - FLeftAngle, Right = Extended(Angle) + FRightAngle;
            const TAngles::TAngle* A = Node >= 0 ? &FAngles.WithTwigs(Node) : nullptr;
            const auto [LX, LY] = A ? Tip(X2, Y2, NL, A->LeftCos, A->LeftSin)
                                    : Tip(X2, Y2, NL, std::cos(Left), std::sin(Left));
            TRasterLines::Line(*FRaster, X2, Y2, LX, LY);
            const auto [RX, RY] = A ? Tip(X2, Y2, NL, A->RightCos, A->RightSin)
                                    : Tip(X2, Y2, NL, std::cos(Right), std::sin(Right));
            TRasterLines::Line(*FRaster, X2, Y2, RX, RY);
            return;
        }
        const auto [LeftNode, RightNode, LeftAngle, RightAngle] = Children(Angle, Node);
        DrawPlain(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))),
                  LeftAngle, LeftNode);
        DrawPlain(Level, X2, Y2, NL + static_cast<std::int32_t>(FRandom.Next(static_cast<std::uint32_t>(FRnd))),
                  RightAngle, RightNode);
        TRasterLines::Line(*FRaster, X, Y, X2, Y2);
    }

    // Drawn in the one call of Draw, which it adds no call to.
    [[gnu::always_inline]] void DrawChecked(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len,
                                            double Angle, std::int32_t Node)
    {
        // A stopped walk returns through every call without drawing; RunTree then puts the
        // random sequence where the whole tree leaves it. So does one that has blackened all.
        if (Stopped() || FAllBlack)
            return;
        const auto NL = static_cast<std::int32_t>(Shrink(Len));
        ++Level;
        const std::int32_t Below = FAge - Level;  // generations still to grow on this branch
        // A last generation of short lines costs less to draw than to look at.
        const bool Small = TTreePolicy::Small(Below, NL);
        if (FRaster && FPolicy.PassesOver() && !Small && CanPassOver(Level, X, Y, Len, NL, Angle, Node, Below)) {
            // Each call that is not in the last generation draws two numbers.
            FRandom.Skip((std::uint64_t{2} << Below) - 2);
            return;
        }
        // With RND 0 or 1 a subtree met before is stamped from the pixels it lit.
        if (Below >= TTreePolicy::MinShapeBelow && FShapes && TTreeShapes::Fits(NL) && Node >= 0 &&
            FPolicy.Asks(TTreeCheck::Shape, Below) && FShapes->Stamp(X, Y, Len, Node, Below, FStop)) {
            FRandom.Skip((std::uint64_t{2} << Below) - 2);
            return;
        }
        if (FCoverage && Node >= 0 && !Small && LookAhead(X, Y, NL, Node, Below))
            return;
        // Once all the tree can reach is black, nothing left can change a pixel.
        if (FReachBlack && FPolicy.AsksArea(Below == 0 ? 3 : 1))
            FAllBlack = FReachBlack->Black();
        const auto [X2, Y2] = Node >= 0 ? Tip(X, Y, NL, FAngles[Node].Cos, FAngles[Node].Sin)
                                        : Tip(X, Y, NL, std::cos(Extended(Angle)), std::sin(Extended(Angle)));
        if (Below == 0) {
            const bool Plain = FPolicy.LooksAtLines() && Small && TTreePolicy::Plain(NL, X, Y, FWidth, FHeight);
            Segment(X, Y, X2, Y2, Plain);
            const auto Twig = [&, FromX = X2, FromY = Y2](Extended Cos, Extended Sin) __attribute__((always_inline)) {
                const auto [TX, TY] = Tip(FromX, FromY, NL, Cos, Sin);
                Segment(FromX, FromY, TX, TY, Plain);
            };
            const Extended Left = Extended(Angle) - FLeftAngle, Right = Extended(Angle) + FRightAngle;
            const TAngles::TAngle* A = Node >= 0 ? &FAngles.WithTwigs(Node) : nullptr;
            A ? Twig(A->LeftCos, A->LeftSin) : Twig(std::cos(Left), std::sin(Left));
            A ? Twig(A->RightCos, A->RightSin) : Twig(std::cos(Right), std::sin(Right));
            return;
        }
        const auto [LeftNode, RightNode, LeftAngle, RightAngle] = Children(Angle, Node);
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

    // Whether the subtree, followed ahead without drawing (TreeLookAhead.h), lies over black
    // pixels. On true the random sequence is where drawing the subtree would leave it.
    bool LookAhead(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below)
    {
        const bool ByBox = On(TTreeShortcut::LookAhead) && Below <= TTreePolicy::MaxBoxLookBelow &&
                           FPolicy.Asks(TTreeCheck::BoxLook, Below);
        const bool ByBand = On(TTreeShortcut::LookAheadBands) && Below >= TTreePolicy::MinBandBelow &&
                            Below <= TTreePolicy::MaxBandLookBelow && FAngles.Sides(Node, Below) >= 0 &&
                            FPolicy.Asks(TTreeCheck::BandLook, Below);
        if (!ByBox && !ByBand)
            return false;
        TRandom Ahead = FRandom;
        TTreeBox Box{X, Y, X, Y};
        const auto UX = static_cast<double>(FAngles[Node].Cos), UY = static_cast<double>(FAngles[Node].Sin);
        TEndsBand Band(X, Y, UX, UY);
        if (!FollowAhead(FAngles, FRnd, FStop, X, Y, NL, Node, Below, Ahead, Box, ByBand ? &Band : nullptr))
            return false;
        const std::int64_t Worth = FPolicy.Worth(Below, NL, Box.Within(FWidth, FHeight).Span());
        bool Black = false;
        if (ByBox) {
            Black = FCoverage->TilesBlack(Box.Left, Box.Top, Box.Right, Box.Bottom);
            FPolicy.Paid(TTreeCheck::BoxLook, Below, TTreePolicy::LookCost(Below), Black ? Worth : 0);
        }
        if (!Black && ByBand) {
            const TBand Lit = Band.Lit();
            Black = FCoverage->BandBlack(X, Y, UX, UY, Lit.U0, Lit.U1, Lit.V0, Lit.V1,
                                         TTreePolicy::MaxBandLookRows(FHeight));
            FPolicy.Paid(TTreeCheck::BandLook, Below, TTreePolicy::LookCost(Below), Black ? Worth : 0);
        }
        if (Black)
            FRandom = Ahead;
        return Black;
    }

    // The box that holds every pixel of the subtree whose branch starts at (X, Y), cut to the
    // raster; Arcs says whether the arcs' box was worked out (Tried) and made it smaller there (Cut).
    enum class TArcs : std::uint8_t { NotTried, Tried, Cut };
    TTreeBox SubtreeBox(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below,
                        TArcs& Arcs)
    {
        std::int64_t RX = Reach(NL, Below, FGrowth), RY = RX;
        if (On(TTreeShortcut::ReachAlongAxes) && Node >= 0) {
            const auto [MostCos, MostSin] = FAngles.Spread(Node, Below);
            if (TTreePolicy::ReachAlongPays(MostCos))
                RX = ReachAlong(NL, Below, FGrowth, MostCos);
            if (TTreePolicy::ReachAlongPays(MostSin))
                RY = ReachAlong(NL, Below, FGrowth, MostSin);
        }
        TTreeBox Box{X - RX, Y - RY, X + RX, Y + RY};
        Arcs = TArcs::NotTried;
        if (On(TTreeShortcut::ReachByArcs) && Node >= 0 && !Box.Within(FWidth, FHeight).Empty() &&
            FPolicy.Asks(TTreeCheck::ArcBox, Below)) {
            Arcs = TArcs::Tried;
            // Both boxes hold the subtree, and so does the part they share.
            if (const std::int32_t Sides = FAngles.AxisSides(Node, Below); Sides >= 0) {
                const TReachBox Arc = FArcBoxes.Of(NL, Below, FGrowth, Sides, &FAngles.Side(Sides));
                const TTreeBox Cut{std::max(Box.Left, X + Arc.Left), std::max(Box.Top, Y + Arc.Top),
                               std::min(Box.Right, X + Arc.Right), std::min(Box.Bottom, Y + Arc.Bottom)};
                if (!(Cut.Within(FWidth, FHeight) == Box.Within(FWidth, FHeight)))
                    Arcs = TArcs::Cut;
                Box = Cut;
            }
        }
        return Box.Within(FWidth, FHeight);
    }

    // Whether the subtree starting here (this branch and all that grows on it) can be passed
    // over, leaving every pixel as drawing it would: its box, cut to the raster, is empty, or
    // it was drawn before, or what the box (or band) holds is black.
    bool CanPassOver(std::int32_t Level, std::int32_t X, std::int32_t Y, std::int32_t Len, std::int32_t NL,
                     double Angle, std::int32_t Node, std::int32_t Below)
    {
        // A repeat costs a look in a table, and is known only if every subtree is noted.
        if (On(TTreeShortcut::SkipRepeats) && FRnd <= 1 &&
            FRepeats.Seen({X, Y, Len, Level, std::bit_cast<std::uint64_t>(Angle)})) {
            FPolicy.PassedOver(Below, NL);
            return true;
        }
        if (!FPolicy.Asks(TTreeCheck::PassOver, Below))
            return false;
        TArcs Arcs = TArcs::NotTried;
        const TTreeBox Box = SubtreeBox(X, Y, NL, Node, Below, Arcs);
        const bool Passed = Judge(X, Y, NL, Node, Below, Box);
        const std::int64_t Worth = Passed ? FPolicy.Worth(Below, NL, Box.Span()) : 0;
        FPolicy.Paid(TTreeCheck::PassOver, Below, 1, Worth);
        // The arcs' box is worth what it let be passed over.
        if (Arcs != TArcs::NotTried)
            FPolicy.Paid(TTreeCheck::ArcBox, Below, 1, Arcs == TArcs::Cut ? Worth : 0);
        return Passed;
    }

    bool Judge(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below,
               const TTreeBox& Box)
    {
        if (Box.Empty())
            return On(TTreeShortcut::SkipOutside);  // nothing there to be black
        return FCoverage && FPolicy.Try(TTreeCheck::Black, Below, 1, FPolicy.Worth(Below, NL, Box.Span()),
                                        [&] { return LooksBlack(X, Y, NL, Node, Below, Box); });
    }

    bool LooksBlack(std::int32_t X, std::int32_t Y, std::int32_t NL, std::int32_t Node, std::int32_t Below,
                    const TTreeBox& Box)
    {
        if (On(TTreeShortcut::SkipBlackBlocks) && (FCoverage->BlocksBlack(Box.Left, Box.Top, Box.Right, Box.Bottom) ||
                                                   FCoverage->TilesBlack(Box.Left, Box.Top, Box.Right, Box.Bottom)))
            return true;
        if (On(TTreeShortcut::SkipBlackBoxes) &&
            FCoverage->BoxBlack(static_cast<std::int32_t>(Box.Left), static_cast<std::int32_t>(Box.Top),
                                static_cast<std::int32_t>(Box.Right), static_cast<std::int32_t>(Box.Bottom),
                                TTreePolicy::MaxBoxTiles))
            return true;
        if (On(TTreeShortcut::SkipBlackBands) && Node >= 0 && Below >= TTreePolicy::MinBandBelow)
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
        if (!BandOf(NL, Below, FGrowth, &FAngles.Side(Sides), UX, UY, TTreePolicy::MaxBandWidth, Band))
            return false;
        return FCoverage->BandBlack(X, Y, UX, UY, Band.U0, Band.U1, Band.V0, Band.V1, TTreePolicy::MaxBandRows);
    }

    void Segment(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool Plain = false)
    {
        if (!FRaster)
            DrawSegment(FCanvas, X1, Y1, X2, Y2);
        // Whole-number ends: straight to the raster, without the extended rounding and virtual calls.
        else if (Plain || !FPolicy.LooksAtLines() || !PassOverLine(X1, Y1, X2, Y2))
            TRasterLines::Line(*FRaster, X1, Y1, X2, Y2);
    }

    // Whether the line can be passed over: it lights only pixels within the box of its ends.
    bool PassOverLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        const auto Left = std::min(X1, X2), Right = std::max(X1, X2), Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
        if (Right < 0 || Bottom < 0 || Left >= FWidth || Top >= FHeight)
            return On(TTreeShortcut::SkipOutside);
        return On(TTreeShortcut::SkipBlackLines) && std::max(Right - Left, Bottom - Top) >= TTreePolicy::SmallLine &&
               LineBlack(X1, Y1, X2, Y2);
    }

    // The same, out of line, for a line long before the cut (a shorter one is drawn at once): the
    // sums round its ends' box B, a look of a few numbers; then its tiles, costing up to a drawing.
    [[gnu::noinline]] bool LineBlack(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
    {
        const TTreeBox B{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
        const std::int64_t Longest = B.Within(FWidth, FHeight).Span();
        const auto Where = static_cast<std::int32_t>(std::bit_width(static_cast<std::uint64_t>(Longest)));
        return Longest > TTreePolicy::SmallLine &&
               (FPolicy.Try(TTreeCheck::LineBox, Where, 1, FPolicy.LineWorth(Longest),
                            [&] { return FCoverage->BlocksBlack(B.Left, B.Top, B.Right, B.Bottom) ||
                                         FCoverage->TilesBlack(B.Left, B.Top, B.Right, B.Bottom); }) ||
                FPolicy.Try(TTreeCheck::Line, Where, FPolicy.LineTilesCost(Longest), FPolicy.LineWorth(Longest),
                            [&] { return FCoverage->LineBlack(X1, Y1, X2, Y2); }));
    }

    // Leaves the pen where the full recursion leaves it, whatever was passed over: at the
    // trunk's tip, or for a single generation at the end of the right twig.
    TCanvas& FCanvas;
    TRasterCanvas* FRaster;  // null on any other canvas: no shortcut is taken there
    std::int32_t FWidth, FHeight;
    TTreePolicy FPolicy;
    TRandom& FRandom;
    std::stop_token FStop;
    std::int32_t FAge;
    std::int32_t FRnd;
    TGrowth FGrowth;
    double FLeftAngle, FRightAngle;
    TAngles FAngles;
    std::optional<TCoverage> FCoverage;  // on a raster, with a shortcut that asks what is black
    TTreeBox FReach{0, 0, -1, -1};       // all the tree can reach, cut to the raster
    std::optional<TBlackArea> FReachBlack;  // whether it is all black
    bool FAllBlack = false;              // every pixel of FReach is black: nothing left can change
    TRepeats FRepeats;
    TArcBoxes FArcBoxes;
    std::optional<TTreeShapes> FShapes;  // on a raster with RND 0 or 1
};

}  // namespace

bool WalkTree(TCanvas& Canvas, TRasterCanvas* Raster, const TTreeFields& Fields, TRandom& Random,
              std::stop_token Stop, TTreeShortcuts Shortcuts)
{
    TTreeWalk Tree(Canvas, Raster, Fields, Random, std::move(Stop), Shortcuts);
    Tree.Run(Fields.Height);
    return Tree.EndedBlack();
}

}  // namespace figures
