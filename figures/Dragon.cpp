#include "figures/Dragon.h"

#include "figures/DragonLattice.h"
#include "figures/Raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// How the dragon is walked: each call replaces its segment by the two legs of the right
// isosceles triangle built on it, the first leg from the segment's start to the new corner, the
// second from its end back to the corner, and the segments of depth Age are drawn. A call's
// angle is carried down from its caller, never measured from its points.
//
// The angles reach only a few hundred distinct doubles even at depth 60, so each one's extended
// sine and cosine and the angles of its two children are worked out once per run; the walk
// carries an index into that table instead of the angle, and every value it computes is the
// value the plain recursion computes.
//
// On a raster the walk also skips sub-curves that cannot change a pixel. A dragon built on a
// segment of length L stays within (1 + sqrt 2) / 2 L (about 1.207 L) of the segment's
// midpoint: the leaves' midpoints lie sqrt 2 / 4 L from it and each leaf is again a dragon on a
// segment sqrt 2 times shorter, and (sqrt 2 / 4) / (1 - 1 / sqrt 2) = (1 + sqrt 2) / 2. Every
// end point of the sub-curve thus rounds into a known box of pixels, and a line between two
// rounded end points lights pixels only inside the box they span. The box comes from that disc
// bound applied a dozen levels further down (see ExtentTable), which is about half as wide.

namespace figures {

namespace {

// Deeper than this the segments shrink towards the rounding step of the coordinates and the
// reach below would no longer be safe; the walk would not finish at such depths anyway.
constexpr std::int32_t DragonAgeLimit = 60;

// The extents below hold for the ideal curve; the computed one strays from it by the drift of
// the carried angle and the rounding of the stored coordinates: a relative 1e-13 and a few
// 1e-13 pixels per level at most, far inside these margins. Every segment of one level has the
// same length up to that rounding, so the length is worked out per level from the exact
// halving by sqrt 2, and the check need not wait for the square root.
constexpr double ExtentSlack = 1e-6;
constexpr double ReachMargin = 1e-9;
constexpr double FirstHalfLength = (560.0 - 145.0) / 2;

// How far a dragon on a segment of length 1 in each of the eight directions reaches from the
// segment's midpoint along x and y. Unfolded Depth levels, each piece then bounded by its disc
// of radius 1.207 times its length: the true reach up to 1.207 / 2^(Depth / 2), far tighter
// than one disc around the whole, and still a bound.
struct TExtent {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

std::array<TExtent, 8> ExtentTable()
{
    constexpr int Depth = 14;
    constexpr double PieceReach = (1 + std::numbers::sqrt2) / 2;
    const auto Step = [](std::uint32_t Octant, double Length, double& Dx, double& Dy) {
        const double Angle = Octant * (std::numbers::pi / 4);
        Dx = Length * std::cos(Angle);
        Dy = Length * std::sin(Angle);
    };
    std::array<TExtent, 8> Table;
    for (std::uint32_t Octant = 0; Octant < 8; ++Octant) {
        TExtent E{1e9, -1e9, 1e9, -1e9};
        const auto Unfold = [&](auto& Self, int Level, double X1, double Y1, double X2, double Y2,
                                std::uint32_t Dir, double Length) -> void {
            const double Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
            if (Level == Depth) {
                const double Reach = PieceReach * Length;
                E = {std::min(E.MinX, Mx - Reach), std::max(E.MaxX, Mx + Reach), std::min(E.MinY, My - Reach),
                     std::max(E.MaxY, My + Reach)};
                return;
            }
            double Dx, Dy;
            Step((Dir + 2) % 8, Length / 2, Dx, Dy);
            const double Px = Mx + Dx, Py = My + Dy;
            Self(Self, Level + 1, X1, Y1, Px, Py, (Dir + 1) % 8, Length / std::numbers::sqrt2);
            Self(Self, Level + 1, X2, Y2, Px, Py, (Dir + 3) % 8, Length / std::numbers::sqrt2);
        };
        double Dx, Dy;
        Step(Octant, 0.5, Dx, Dy);
        Unfold(Unfold, 0, -Dx, -Dy, Dx, Dy, Octant, 1.0);
        Table[Octant] = E;
    }
    return Table;
}

const std::array<TExtent, 8>& ExtentTableOnce()
{
    static const std::array<TExtent, 8> Table = ExtentTable();
    return Table;
}

// Looking for a white pixel costs up to the box's area; beyond this size a box is hardly ever
// all black and the look is not worth it.
constexpr std::int64_t BlackCheckMaxArea = 64;

struct TTurn {
    Extended Cos = 0;  // cos(Angle + HalfPi)
    Extended Sin = 0;  // sin(Angle + HalfPi)
    std::uint32_t Left = 0;   // the angle of the first half, Angle + 45k
    std::uint32_t Right = 0;  // the angle of the second half, Angle + 90k + 45k
    std::uint32_t Octant = 0; // the nearest multiple of 45 degrees, 0 to 7
};

// Every angle that a walk of depth Age reaches, the first one (index 0) being the angle 0.
std::vector<TTurn> TurnTable(std::int32_t Age)
{
    std::vector<TTurn> Turns;
    std::vector<double> Angles;
    std::unordered_map<std::uint64_t, std::uint32_t> Index;
    const auto Find = [&](double Angle) {
        const auto [It, Added] = Index.try_emplace(std::bit_cast<std::uint64_t>(Angle),
                                                   static_cast<std::uint32_t>(Angles.size()));
        if (Added) {
            Angles.push_back(Angle);
            const auto Octant = static_cast<std::uint32_t>(((std::lround(Angle / (std::numbers::pi / 4)) % 8) + 8) % 8);
            Turns.push_back({std::cos(Extended(Angle) + HalfPi), std::sin(Extended(Angle) + HalfPi), 0, 0, Octant});
        }
        return It->second;
    };

    Find(0);
    std::size_t Begin = 0;
    // The angles first met at one level pass their children to the next; the calls of the last
    // level only draw.
    for (std::int32_t Level = 1; Level < Age; ++Level) {
        const std::size_t End = Angles.size();
        for (std::size_t I = Begin; I < End; ++I) {
            const double Angle = Angles[I];
            const std::uint32_t Left = Find(Extended(Angle) + Extended(FortyFive) * DegToRad);
            const std::uint32_t Right =
                Find(Extended(Angle) + Extended(Ninety) * DegToRad + Extended(FortyFive) * DegToRad);
            Turns[I].Left = Left;
            Turns[I].Right = Right;
        }
        Begin = End;
    }
    return Turns;
}

// The midpoint M and the half length R of a segment, and the new corner P, stored exactly as
// the recursion stores them.
struct TFold {
    double Mx;
    double My;
    double R;
};

double Mid(double A, double B) { return (Extended(B) + A) / Two; }

double HalfLength(double X1, double Y1, double Mx, double My)
{
    const Extended Dx = Extended(Mx) - X1;
    const Extended Dy = Extended(My) - Y1;
    return std::sqrt(Dx * Dx + Dy * Dy);
}

TFold Fold(double X1, double Y1, double X2, double Y2)
{
    const double Mx = Mid(X1, X2);
    const double My = Mid(Y1, Y2);
    return {Mx, My, HalfLength(X1, Y1, Mx, My)};
}

double CornerX(const TFold& F, const TTurn& Turn) { return Extended(F.Mx) + Extended(F.R) * Turn.Cos; }
double CornerY(const TFold& F, const TTurn& Turn) { return Extended(F.My) + Extended(F.R) * Turn.Sin; }

// Hands every segment to the canvas, in the recursion's order.
class TPlainWalk {
public:
    TPlainWalk(TCanvas& Canvas, std::int32_t Age) : FCanvas(Canvas), FAge(Age), FTurns(TurnTable(Age)) {}

    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        Level = Level + 1;
        if (Level == FAge) {
            DrawSegment(FCanvas, X1, Y1, X2, Y2);
            return;
        }
        const TFold F = Fold(X1, Y1, X2, Y2);
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
        Walk(Level, X1, Y1, Px, Py, T.Left);
        Walk(Level, X2, Y2, Px, Py, T.Right);
    }

private:
    TCanvas& FCanvas;
    std::int32_t FAge;
    std::vector<TTurn> FTurns;
};

// Draws on a raster, skipping the sub-curves that cannot change a pixel.
class TRasterWalk {
public:
    TRasterWalk(TRasterCanvas& Raster, std::int32_t Age, TDragonShortcuts Shortcuts)
        : FRaster(Raster), FAge(Age), FShortcuts(Shortcuts), FTurns(TurnTable(Age)),
          FLattice(Age, Raster.Width(), Raster.Height())
    {
        for (std::int32_t Level = 1; Level <= Age; ++Level)
            FLength.push_back(2 * FirstHalfLength * std::pow(2.0, -0.5 * (Level - 1)));
    }

    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        Level = Level + 1;
        if (Level == FAge) {
            Draw(X1, Y1, X2, Y2);
            return;
        }
        const double Mx = Mid(X1, X2);
        const double My = Mid(Y1, Y2);
        if (CannotChange(Mx, My, FLength[Level - 1], Extents[FTurns[Turn].Octant]))
            return;
        const TFold F{Mx, My, HalfLength(X1, Y1, Mx, My)};
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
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
    void Draw(double X1, double Y1, double X2, double Y2)
    {
        // The dragon stays within some hundreds of pixels of its first segment, so every end
        // rounds into the 32-bit range; lrint rounds halves to even in the default mode, as
        // Round does.
        const auto X1i = static_cast<std::int32_t>(std::lrint(X1));
        const auto Y1i = static_cast<std::int32_t>(std::lrint(Y1));
        const auto X2i = static_cast<std::int32_t>(std::lrint(X2));
        const auto Y2i = static_cast<std::int32_t>(std::lrint(Y2));
        // A line whose ends coincide lights nothing.
        if (FShortcuts.SkipWithinOnePixel && X1i == X2i && Y1i == Y2i)
            return;
        // A line of one step lights just its first pixel: most lines of a deep figure are such.
        if (X1i != X2i || Y1i != Y2i) {
            if (X2i - X1i >= -1 && X2i - X1i <= 1 && Y2i - Y1i >= -1 && Y2i - Y1i <= 1) {
                if (X1i >= 0 && X1i < FRaster.Width() && Y1i >= 0 && Y1i < FRaster.Height())
                    FRaster.Bits()[static_cast<std::size_t>(Y1i) * static_cast<std::size_t>(FRaster.Width()) +
                                   static_cast<std::size_t>(X1i)] = Black;
                return;
            }
        }
        FRaster.MoveTo(X1i, Y1i);
        FRaster.LineTo(X2i, Y2i);
    }

    // Whole numbers below 2^52 in size: a truncating conversion and a correction.
    static std::int64_t Floor(double V)
    {
        const auto T = static_cast<std::int64_t>(V);
        return T - (V < static_cast<double>(T));
    }
    static std::int64_t Ceil(double V) { return -Floor(-V); }

    bool CannotChange(double Mx, double My, double Length, const TExtent& E) const
    {
        const double Margin = ReachMargin + ExtentSlack * Length;
        // Round(v) lies in [ceil(v - 1/2), floor(v + 1/2)] whichever way a tie goes, and Round
        // never decreases, so every end point of the sub-curve rounds into this box.
        const double XLo = Mx + Length * E.MinX - Margin, XHi = Mx + Length * E.MaxX + Margin;
        const double YLo = My + Length * E.MinY - Margin, YHi = My + Length * E.MaxY + Margin;
        const std::int64_t Left = Ceil(XLo - 0.5);
        const std::int64_t Right = Floor(XHi + 0.5);
        const std::int64_t Top = Ceil(YLo - 0.5);
        const std::int64_t Bottom = Floor(YHi + 0.5);

        if (FShortcuts.SkipWithinOnePixel && Left == Right && Top == Bottom)
            return true;

        const std::int64_t Width = FRaster.Width();
        const std::int64_t Height = FRaster.Height();
        if (FShortcuts.SkipOutside && (Right < 0 || Left >= Width || Bottom < 0 || Top >= Height))
            return true;

        if (FShortcuts.SkipOverBlack && (Right - Left + 1) * (Bottom - Top + 1) <= BlackCheckMaxArea)
            return AllBlack(std::max<std::int64_t>(Left, 0), std::max<std::int64_t>(Top, 0),
                            std::min(Right, Width - 1), std::min(Bottom, Height - 1), XLo, XHi, YLo, YHi);
        return false;
    }

    // Whether every pixel of the box (already cut to the buffer; maybe empty) is black, or one
    // that no segment of the sub-curve within [XLo, XHi] x [YLo, YHi] can light. The lattice is
    // asked only about the columns and rows of pixels that are not black, once each.
    bool AllBlack(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom, double XLo,
                  double XHi, double YLo, double YHi) const
    {
        const std::uint32_t* Bits = FRaster.Bits();
        const auto Stride = static_cast<std::size_t>(FRaster.Width());
        constexpr std::uint8_t Unknown = 0xFF;
        std::array<std::uint8_t, BlackCheckMaxArea> Columns, Rows;
        bool Asked = false;
        for (std::int64_t Y = Top; Y <= Bottom; ++Y) {
            const std::uint32_t* Row = Bits + static_cast<std::size_t>(Y) * Stride;
            for (std::int64_t X = Left; X <= Right; ++X) {
                if (Row[X] == Black)
                    continue;
                // The flags of all lattice points first, a look-up; those of the sub-curve's
                // own points, which rule out more, only when that does not settle it.
                if (!FLattice.RulesOutAny())
                    return false;
                if (!FLattice.CanLightAnywhere(X, Y))
                    continue;
                if (!Asked) {
                    Columns.fill(Unknown);
                    Rows.fill(Unknown);
                    Asked = true;
                }
                std::uint8_t& C = Columns[static_cast<std::size_t>(X - Left)];
                std::uint8_t& R = Rows[static_cast<std::size_t>(Y - Top)];
                if (C == Unknown)
                    C = FLattice.ColumnFlags(X, XLo, XHi);
                if (R == Unknown)
                    R = FLattice.RowFlags(Y, YLo, YHi);
                if (TDragonLattice::CanLight(C, R))
                    return false;
            }
        }
        return true;
    }

    static constexpr std::uint32_t Black = PixelOf(clBlack);

    TRasterCanvas& FRaster;
    std::int32_t FAge;
    TDragonShortcuts FShortcuts;
    std::vector<TTurn> FTurns;
    TDragonLattice FLattice;
    std::vector<double> FLength;  // per level, from 1
    const std::array<TExtent, 8>& Extents = ExtentTableOnce();
};

constexpr double StartX1 = 145;
constexpr double StartY1 = 160;
constexpr double StartX2 = 560;
constexpr double StartY2 = 160;

}  // namespace

void DrawDragon(TCanvas& Canvas, std::int32_t Age, TDragonShortcuts Shortcuts)
{
    if (Age < 1 || Age > DragonAgeLimit)
        throw std::out_of_range("Dragon depth " + std::to_string(Age) + " is out of the range 1 to " +
                                std::to_string(DragonAgeLimit));
    // A canvas derived from the raster (the window's, which shows the drawing as it grows)
    // lights its pixels the raster's way, so it takes the shortcuts too.
    if (auto* Raster = dynamic_cast<TRasterCanvas*>(&Canvas)) {
        TRasterWalk Walk(*Raster, Age, Shortcuts);
        Walk.Walk(0, StartX1, StartY1, StartX2, StartY2, 0);
        Walk.PlacePen(StartX1, StartY1, StartX2, StartY2);
        return;
    }
    TPlainWalk Walk(Canvas, Age);
    Walk.Walk(0, StartX1, StartY1, StartX2, StartY2, 0);
}

void RunDragon(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, std::int32_t Age)
{
    if (Age > DragonAgeMax)
        throw std::out_of_range("Dragon Age " + std::to_string(Age) + " is out of range: at most " +
                                std::to_string(DragonAgeMax) + " (0 or less only clears)");
    Canvas.Brush.Color = clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    if (Age <= 0)
        return;
    DrawDragon(Canvas, Age);
}

}  // namespace figures
