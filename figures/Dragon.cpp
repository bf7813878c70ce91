#include "figures/Dragon.h"

#include "figures/Coverage.h"
#include "figures/DragonBounds.h"
#include "figures/DragonOrder.h"
#include "figures/DragonPath.h"
#include "figures/DragonSides.h"
#include "figures/DragonTurns.h"
#include "figures/DragonLattice.h"
#include "figures/LineModel.h"
#include "figures/Raster.h"
#include "figures/RasterLines.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// How the dragon is walked: each call replaces its segment by the two legs of the right
// isosceles triangle built on it, the first leg from the segment's start to the new corner, the
// second from its end back to the corner, and the segments of depth Age are drawn. A call's
// angle is carried down from its caller, never measured from its points.
//
// Both walks carry an index into the table of turns (DragonTurns.h) instead of the angle. Any
// canvas but the raster gets every segment in order (DragonOrder.h). On a raster the walk
// skips sub-curves that cannot change a pixel: those whose box of pixels (DragonBounds.h) lies
// outside the raster, holds a single pixel, or is black already but for pixels that no
// segment of the sub-curve can light (DragonLattice.h; for a pixel on a lattice line along its
// edge, by which side the sub-curve's vertices on that line round to, DragonSides.h).

namespace figures {

namespace {

// Looking for a white pixel costs up to the box's area; beyond this size a box is hardly ever
// all black and the look is not worth it.
constexpr std::int64_t BlackCheckMaxArea = 64;

// Draws on a raster, skipping the sub-curves that cannot change a pixel.
class TRasterWalk {
public:
    TRasterWalk(TRasterCanvas& Raster, std::int32_t Age, std::stop_token Stop, TDragonShortcuts Shortcuts)
        : FRaster(Raster), FStop(std::move(Stop)), FAge(Age), FShortcuts(Shortcuts), FTurns(TurnTable(Age)),
          FCoverage(Raster.Bits(), Raster.Width(), Raster.Height()), FLattice(Age, Raster.Width(), Raster.Height()),
          FSides(Age, FTurns, FLength)
    {
        for (std::int32_t Level = 1; Level <= Age; ++Level)
            FLength.push_back(DragonLength(Level));
        // Under a pixel less the ends' drift, a segment's rounded ends lie at most one step apart.
        FLastStepsShort = DragonLength(Age) * (1 + DragonExtentSlack) + DragonReachMargin < 1;
        // The sides rest on each drawn segment lighting its start pixel alone.
        FSidesAsked = Shortcuts.SkipBySides && Age >= Shortcuts.SidesFromAge && FLastStepsShort;
    }

    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        // A stopped walk returns through every call without drawing. One atomic load a call,
        // also in calls that pass over their sub-curve.
        if (FStop.stop_requested())
            return;
        Level = Level + 1;
        if (Level == FAge) {
            TRasterLines::CountLines(FRaster, Draw(X1, Y1, X2, Y2));
            return;
        }
        // With the last segments shorter than a pixel every call two levels above them goes to
        // NearBlock, which does all the work below it; so no call one level above them gets
        // here then, the first call being of that level only at Age 2, far from short.
        if (FLastStepsShort && FShortcuts.SkipOverBlack && Level + 2 == FAge) {
            NearBlock(X1, Y1, X2, Y2, Turn);
            return;
        }
        const double Mx = Mid(X1, X2);
        const double My = Mid(Y1, Y2);
        if (CannotChange(Level, X1, Y1, X2, Y2, Turn, Mx, My))
            return;
        const TFold F{Mx, My, HalfLength(X1, Y1, Mx, My)};
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
        if (Level + 1 == FAge) {
            // The last two segments, counted together.
            TRasterLines::CountLines(FRaster, Draw(X1, Y1, Px, Py) + Draw(X2, Y2, Px, Py));
            return;
        }
        Walk(Level, X1, Y1, Px, Py, T.Left);
        Walk(Level, X2, Y2, Px, Py, T.Right);
    }

    // Skipped segments leave the pen elsewhere than the recursion would, so put it where the
    // last segment ends: at the corner of the last call of every level.
    void PlacePen(double X1, double Y1, double X2, double Y2)
    {
        std::uint32_t Turn = 0;
        for (std::int32_t Level = 1; Level < FAge; ++Level) {
            const TFold F = Fold(X1, Y1, X2, Y2);
            const TTurn& T = FTurns[Turn];
            X1 = X2;
            Y1 = Y2;
            X2 = CornerX(F, T);
            Y2 = CornerY(F, T);
            Turn = T.Right;
        }
        FRaster.MoveTo(RoundCoordinate(X2), RoundCoordinate(Y2));
    }

private:
    struct TPixel {
        std::int32_t X, Y;
    };

    // The dragon stays within some hundreds of pixels of its first segment, so every end
    // rounds into the 32-bit range.
    static TPixel Rounded(double X, double Y) { return {RoundBoundedCoordinate(X), RoundBoundedCoordinate(Y)}; }

    // A call two levels above the drawn segments when they are shorter than a pixel, as Walk
    // would do it, with its corner and those of its two halves estimated (DragonTurns.h): those
    // are needed only rounded, and worked out exactly where the rounding of an estimate is in
    // doubt. A half's corner needs this call's exact corner then, from the call's own ends.
    void NearBlock(double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        const TTurn& T = FTurns[Turn];
        const TPoint P = EstimatedCorner(X1, Y1, X2, Y2, T);
        TPixel Pi{};
        if (!RoundsSurely(P.X, Pi.X) || !RoundsSurely(P.Y, Pi.Y))
            Pi = Rounded(ExactCorner(X1, Y1, X2, Y2, T));
        const TPixel S = Rounded(X1, Y1), E = Rounded(X2, Y2);
        if (StartDone(S) && StartDone(E) && StartDone(Pi))
            return;
        const TPoint Ends[2] = {{X1, Y1}, {X2, Y2}};
        NearHalf(Ends, Turn, Ends[0], S, P, Pi, T.Left);
        NearHalf(Ends, Turn, Ends[1], E, P, Pi, T.Right);
    }

    // One half of NearBlock, from Start (rounded S) to the corner estimated as P (rounded Pi).
    void NearHalf(const TPoint (&Ends)[2], std::uint32_t BlockTurn, TPoint Start, TPixel S, TPoint P, TPixel Pi,
                  std::uint32_t Turn)
    {
        if (StartDone(S) && StartDone(Pi))
            return;
        const TTurn& T = FTurns[Turn];
        const TPoint Q = EstimatedCorner(Start.X, Start.Y, P.X, P.Y, T);
        TPixel Qi{};
        if (!RoundsSurely(Q.X, Qi.X) || !RoundsSurely(Q.Y, Qi.Y)) {
            const TPoint Exact = ExactCorner(Ends[0].X, Ends[0].Y, Ends[1].X, Ends[1].Y, FTurns[BlockTurn]);
            Qi = Rounded(ExactCorner(Start.X, Start.Y, Exact.X, Exact.Y, T));
        }
        TRasterLines::CountLines(FRaster, Draw(S, Qi) + Draw(Pi, Qi));
    }

    static TPoint ExactCorner(double X1, double Y1, double X2, double Y2, const TTurn& T)
    {
        const TFold F = Fold(X1, Y1, X2, Y2);
        return {CornerX(F, T), CornerY(F, T)};
    }
    static TPixel Rounded(TPoint P) { return Rounded(P.X, P.Y); }

    // Draws a segment of the last level; how many lines of one step it drew, for counting.
    std::uint32_t Draw(double X1, double Y1, double X2, double Y2) { return Draw(Rounded(X1, Y1), Rounded(X2, Y2)); }

    std::uint32_t Draw(TPixel From, TPixel To)
    {
        const std::int32_t X1i = From.X, Y1i = From.Y, X2i = To.X, Y2i = To.Y;
        if (FShortcuts.SkipWithinOnePixel && IsEmptyLine(X2i - X1i, Y2i - Y1i))
            return 0;
        // Most lines of a deep figure are of one step, and go to the raster without the
        // virtual dispatch.
        if (IsAtMostOneStep(X2i - X1i, Y2i - Y1i)) {
            TRasterLines::StepLine(FRaster, X1i, Y1i, X2i, Y2i);
            return 1;
        }
        FRaster.MoveTo(X1i, Y1i);
        FRaster.LineTo(X2i, Y2i);
        return 0;
    }

    // The two segments below a call of the last level but one start at its two ends, S-P and
    // E-P; when they are shorter than a pixel each lights its start pixel at most (LineModel.h),
    // so the call can change nothing once both start pixels are black, outside the raster, or
    // ones that no segment of this Age can light.
    bool StartDone(TPixel P) const
    {
        const std::int64_t Xi = P.X, Yi = P.Y;
        if (Xi < 0 || Yi < 0 || Xi >= FRaster.Width() || Yi >= FRaster.Height())
            return true;
        return FRaster.Pixel(static_cast<std::int32_t>(Xi), static_cast<std::int32_t>(Yi)) == BlackPixel ||
               (FLattice.RulesOutAny() && !FLattice.CanLightAnywhere(Xi, Yi));
    }

    bool CannotChange(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn, double Mx,
                      double My)
    {
        const double Length = FLength[Level - 1];
        const TExtent& E = FExtents[FTurns[Turn].Octant];
        const TPixelBox Box = SubCurveBox(Mx, My, Length, E);
        const std::int64_t Left = Box.Left, Right = Box.Right, Top = Box.Top, Bottom = Box.Bottom;

        if (FShortcuts.SkipWithinOnePixel && Left == Right && Top == Bottom)
            return true;

        const std::int64_t Width = FRaster.Width();
        const std::int64_t Height = FRaster.Height();
        if (FShortcuts.SkipOutside && (Right < 0 || Left >= Width || Bottom < 0 || Top >= Height))
            return true;

        if (FShortcuts.SkipOverBlack && (Right - Left + 1) * (Bottom - Top + 1) <= BlackCheckMaxArea) {
            std::int64_t L = Left, T = Top, R = Right, B = Bottom;
            if (!FCoverage.CutToRaster(L, T, R, B))
                return true;
            if (!FLattice.RulesOutAny())
                return FCoverage.SmallBoxBlack(static_cast<std::int32_t>(L), static_cast<std::int32_t>(T),
                                               static_cast<std::int32_t>(R), static_cast<std::int32_t>(B));
            const TReach Reach = SubCurveReach(Mx, My, Length, E);
            TPixel White{};
            if (BlackButWhereUnlit<false>(L, T, R, B, Reach, White, {}))
                return true;
            return FSidesAsked && SidesRuleOut(Level, X1, Y1, X2, Y2, Turn, L, T, R, B, Reach, White);
        }
        return false;
    }

    // A white pixel with a lattice coordinate on its edge: the sub-curve's vertices on that edge
    // may all round to the other side. That is worth asking only when the pixel cannot be lit
    // across the other axis. Each axis is asked once; the box is cut to the raster.
    [[gnu::noinline]] bool SidesRuleOut(std::int32_t Level, double X1, double Y1, double X2, double Y2,
                                        std::uint32_t Turn, std::int64_t L, std::int64_t T, std::int64_t R,
                                        std::int64_t B, const TReach& Reach, TPixel White)
    {
        const auto Crosses = [](std::uint8_t Flags) { return (Flags & TDragonLattice::Crosses) != 0; };
        TOffEdges Off;
        for (;;) {
            if (Off.Row < 0 && FLattice.RowEdge(White.Y) >= 0 &&
                !Crosses(FLattice.ColumnFlags(White.X, Reach.XLo, Reach.XHi, Off.ColumnOff(White.X)))) {
                Off.Row = FLattice.RowEdge(White.Y);
                const std::uint8_t Sides = FSides.Rows(Level, X1, Y1, X2, Y2, Turn, Off.Row, FStop);
                Off.RowBefore = (Sides & TDragonSides::Before) == 0;
                Off.RowAfter = (Sides & TDragonSides::After) == 0;
            } else if (Off.Column < 0 && FLattice.ColumnEdge(White.X) >= 0 &&
                       !Crosses(FLattice.RowFlags(White.Y, Reach.YLo, Reach.YHi, Off.RowOff(White.Y)))) {
                Off.Column = FLattice.ColumnEdge(White.X);
                const std::uint8_t Sides = FSides.Columns(Level, X1, Y1, X2, Y2, Turn, Off.Column, FStop);
                Off.ColumnBefore = (Sides & TDragonSides::Before) == 0;
                Off.ColumnAfter = (Sides & TDragonSides::After) == 0;
            } else {
                return false;
            }
            if (BlackButWhereUnlit<true>(L, T, R, B, Reach, White, Off))
                return true;
        }
    }

    // Edges none of whose vertices in a sub-curve round to the pixel before (after) them: an
    // index k of edge k + 1/2, or -1 for none.
    struct TOffEdges {
        std::int64_t Row = -1, Column = -1;
        bool RowBefore = false, RowAfter = false, ColumnBefore = false, ColumnAfter = false;

        std::int64_t RowOff(std::int64_t Y) const
        {
            return Row >= 0 && ((Y == Row && RowBefore) || (Y == Row + 1 && RowAfter)) ? Row : -1;
        }
        std::int64_t ColumnOff(std::int64_t X) const
        {
            return Column >= 0 && ((X == Column && ColumnBefore) || (X == Column + 1 && ColumnAfter)) ? Column : -1;
        }
    };

    // Whether every pixel of the box (cut to the raster) is black, or one that no segment of the
    // sub-curve within Reach can light. The lattice's look-up for all its points comes first,
    // and rules out most such pixels.
    // With WithOff, as if the edges of Off held no vertex of the sub-curve.
    template <bool WithOff>
    bool BlackButWhereUnlit(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom,
                            const TReach& Reach, TPixel& White, const TOffEdges& Off) const
    {
        const std::uint32_t* Bits = FRaster.Bits();
        const auto Stride = static_cast<std::size_t>(FRaster.Width());
        for (std::int64_t Y = Top; Y <= Bottom; ++Y) {
            const std::uint32_t* Row = Bits + static_cast<std::size_t>(Y) * Stride;
            for (std::int64_t X = Left; X <= Right; ++X)
                if (Row[X] != BlackPixel && FLattice.CanLightAnywhere(X, Y) &&
                    TDragonLattice::CanLight(
                        WithOff ? FLattice.ColumnFlags(X, Reach.XLo, Reach.XHi, Off.ColumnOff(X))
                                : FLattice.ColumnFlags(X, Reach.XLo, Reach.XHi),
                        WithOff ? FLattice.RowFlags(Y, Reach.YLo, Reach.YHi, Off.RowOff(Y))
                                : FLattice.RowFlags(Y, Reach.YLo, Reach.YHi))) {
                    White = {static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
                    return false;
                }
        }
        return true;
    }

    TRasterCanvas& FRaster;
    std::stop_token FStop;
    std::int32_t FAge;
    TDragonShortcuts FShortcuts;
    std::vector<TTurn> FTurns;
    std::vector<double> FLength;  // per level, from 1
    const std::array<TExtent, 8>& FExtents = DragonExtents();
    TCoverage FCoverage;
    TDragonLattice FLattice;
    TDragonSides FSides;
    bool FLastStepsShort = false;
    bool FSidesAsked = false;
};

void CheckDepth(std::int32_t Age)
{
    if (Age < 1 || Age > DragonAgeLimit)
        throw std::out_of_range("Dragon depth " + std::to_string(Age) + " is out of the range 1 to " +
                                std::to_string(DragonAgeLimit));
}

// The field's deepest Age is one the walk's bounds are proven for.
static_assert(DragonAgeMax <= DragonAgeLimit, "the dragon's Age field must stay within the walk's proven depth");

void CheckAge(std::int32_t Age)
{
    if (Age > DragonAgeMax)
        throw std::out_of_range("Dragon Age " + std::to_string(Age) + " is out of range: at most " +
                                std::to_string(DragonAgeMax) + " (0 or less only clears)");
}

}  // namespace

TDrawing DrawDragon(TRasterCanvas& Canvas, std::int32_t Age, std::stop_token Stop, TDragonShortcuts Shortcuts)
{
    CheckDepth(Age);
    TRasterWalk Walk(Canvas, Age, Stop, Shortcuts);
    Walk.Walk(0, DragonStartX1, DragonStartY1, DragonStartX2, DragonStartY2, 0);
    if (Stop.stop_requested())
        return TDrawing::Stopped;
    Walk.PlacePen(DragonStartX1, DragonStartY1, DragonStartX2, DragonStartY2);
    return TDrawing::Completed;
}

namespace {

// The command's steps, whichever way the polyline is drawn.
template <class TDraw>
TDrawing RunCommand(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age, TDraw Draw)
{
    CheckAge(Age);
    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    if (Age <= 0)
        return TDrawing::Completed;
    return Draw();
}

}  // namespace

TDrawing RunDragon(TRasterCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                   std::stop_token Stop)
{
    return RunCommand(Canvas, Width, Height, Age, [&] { return DrawDragon(Canvas, Age, Stop); });
}

TDrawing StreamDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age,
                      std::stop_token Stop)
{
    return RunCommand(Canvas, Width, Height, Age,
                      [&] { return DrawDragonInOrder(Canvas, Age, DragonStartX1, DragonStartY1, DragonStartX2, DragonStartY2, Stop); });
}

TDrawing TraceDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age, TCornerSink& Corners,
                     std::stop_token Stop)
{
    return RunCommand(Canvas, Width, Height, Age, [&] {
        return TraceDragonCorners(Corners, Age, DragonStartX1, DragonStartY1, DragonStartX2, DragonStartY2, Width,
                                  Height, Stop);
    });
}

std::uint64_t SegmentsOfDragon(std::int32_t Age)
{
    if (Age <= 0)
        return 0;
    if (Age > std::numeric_limits<std::uint64_t>::digits)
        return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t{1} << (Age - 1);
}

}  // namespace figures
