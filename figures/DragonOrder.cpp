#include "figures/DragonOrder.h"

#include "figures/DragonTurns.h"

#include <array>
#include <cstddef>
#include <vector>

// Every segment goes to the canvas, so the walk cannot skip; what it saves is arithmetic. The
// recursion's values are worked out exactly (in extended precision, each stored as a double)
// down to EstimatedLevels levels above the drawn segments. Below that a sub-curve is first
// reckoned quickly in double arithmetic, and its drawn ends rounded from those estimates;
// only when an estimate lies within EstimateSlack of a half, where its rounding could differ
// from that of the recursion's own value, is the sub-curve worked out exactly after all
// (DragonTurns.h shows why the estimates stray by less than that).
//
// Near halves are rare: the ideal curve's points at depth Age lie 415 / 2^((Age - 1) / 2) or
// so apart on a lattice through (145, 160), and at the Ages the command draws only the few
// lines of the lattice through exact halves (x = 352.5, y = 367.5 among them) come near one.

namespace figures {

namespace {

// The estimates of the drawn ends below a call at Level (already counted), unrounded.
void EstimateInto(const std::vector<TTurn>& Turns, std::int32_t Age, std::int32_t Level, double X1, double Y1,
                  double X2, double Y2, std::uint32_t Turn, TEstimatedSegment*& Out)
{
    if (Level == Age) {
        *Out++ = {X1, Y1, X2, Y2};
        return;
    }
    const TTurn& T = Turns[Turn];
    const auto [Px, Py] = EstimatedCorner(X1, Y1, X2, Y2, T);
    EstimateInto(Turns, Age, Level + 1, X1, Y1, Px, Py, T.Left, Out);
    EstimateInto(Turns, Age, Level + 1, X2, Y2, Px, Py, T.Right, Out);
}

class TOrderWalk {
public:
    TOrderWalk(TCanvas& Canvas, std::int32_t Age, const std::stop_token& Stop)
        : FCanvas(Canvas), FAge(Age), FTurns(TurnTable(Age)), FStop(Stop)
    {
    }

    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        // Below here a call hands over at most 2^EstimatedLevels segments.
        if (FStop.stop_requested())
            return;
        Level = Level + 1;
        if (Level + EstimatedLevels >= FAge) {
            // 2^(Age - Level) segments at most 2^EstimatedLevels: room for them all in the batch.
            if (FCount + (std::size_t{1} << (FAge - Level)) > FBatch.size())
                Finish();
            const std::size_t First = FCount;
            FSure = true;
            Estimate(Level, X1, Y1, X2, Y2, Turn);
            if (FSure)
                return;
            FCount = First;
            Exact(Level, X1, Y1, X2, Y2, Turn);
            return;
        }
        const TFold F = Fold(X1, Y1, X2, Y2);
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
        Walk(Level, X1, Y1, Px, Py, T.Left);
        Walk(Level, X2, Y2, Px, Py, T.Right);
    }

    // Hands over what is still held.
    void Finish()
    {
        FCanvas.DrawSegments(FBatch.data(), FCount);
        FCount = 0;
    }

private:
    // The recursion's values, Level already counted.
    void Exact(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        if (Level == FAge) {
            FBatch[FCount++] = {Rounded(X1), Rounded(Y1), Rounded(X2), Rounded(Y2)};
            return;
        }
        const TFold F = Fold(X1, Y1, X2, Y2);
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
        Exact(Level + 1, X1, Y1, Px, Py, T.Left);
        Exact(Level + 1, X2, Y2, Px, Py, T.Right);
    }

    // The quick reckoning, Level already counted; clears FSure where a rounding is in doubt.
    // A call of the last level but one draws its two halves itself, both ending at the corner.
    void Estimate(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn)
    {
        if (Level == FAge) {
            FBatch[FCount++] = {Sure(X1), Sure(Y1), Sure(X2), Sure(Y2)};
            return;
        }
        const TTurn& T = FTurns[Turn];
        const auto [Px, Py] = EstimatedCorner(X1, Y1, X2, Y2, T);
        if (Level + 1 == FAge) {
            const std::int32_t Pxi = Sure(Px), Pyi = Sure(Py);
            FBatch[FCount++] = {Sure(X1), Sure(Y1), Pxi, Pyi};
            FBatch[FCount++] = {Sure(X2), Sure(Y2), Pxi, Pyi};
            return;
        }
        Estimate(Level + 1, X1, Y1, Px, Py, T.Left);
        Estimate(Level + 1, X2, Y2, Px, Py, T.Right);
    }

    // The curve stays within some hundreds of pixels of its first segment (DragonBounds.h), so
    // every end rounds into the 32-bit range.
    static std::int32_t Rounded(double X) { return RoundBoundedCoordinate(X); }

    // The rounding of an estimate, which is the recursion's unless the estimate lies within
    // EstimateSlack of a half.
    std::int32_t Sure(double X)
    {
        std::int32_t N = 0;
        if (!RoundsSurely(X, N))
            FSure = false;
        return N;
    }

    TCanvas& FCanvas;
    std::int32_t FAge;
    std::vector<TTurn> FTurns;
    const std::stop_token& FStop;
    std::array<TSegment, std::size_t{2} << EstimatedLevels> FBatch;
    std::size_t FCount = 0;
    bool FSure = true;
};

}  // namespace

TDrawing DrawDragonInOrder(TCanvas& Canvas, std::int32_t Age, double X1, double Y1, double X2, double Y2,
                           const std::stop_token& Stop)
{
    TOrderWalk Walk(Canvas, Age, Stop);
    Walk.Walk(0, X1, Y1, X2, Y2, 0);
    Walk.Finish();
    return Stop.stop_requested() ? TDrawing::Stopped : TDrawing::Completed;
}

void EstimateDragon(std::int32_t Age, std::int32_t Levels, double X1, double Y1, double X2, double Y2,
                    std::uint32_t Turn, TEstimatedSegment* Out)
{
    EstimateInto(TurnTable(Age), Age, Age - Levels, X1, Y1, X2, Y2, Turn, Out);
}

}  // namespace figures
