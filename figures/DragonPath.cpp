#include "figures/DragonPath.h"

#include "figures/DragonBounds.h"
#include "figures/DragonTurns.h"

#include <cmath>

#include <vector>

// The recursion draws the first half of a segment from its start to the new corner and the
// second half from its end back to the corner, so in the recursion's order the curve is not
// one line: the second half runs backwards. Walking each second half backwards gives the
// corners in the order of the curve itself; every corner is the value its call stores. A
// sub-curve far beyond the area is passed over: none of its segments could be kept.

namespace figures {

namespace {

class TPathWalk {
public:
    TPathWalk(TCornerSink& Corners, std::int32_t Age, std::int32_t Width, std::int32_t Height,
              const std::stop_token& Stop)
        : FCorners(Corners), FAge(Age), FWidth(Width), FHeight(Height), FTurns(TurnTable(Age)), FStop(Stop)
    {
    }

    // The call's curve from (X1, Y1) to (X2, Y2) when Forward, otherwise from (X2, Y2) back
    // to (X1, Y1): every corner after the first.
    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn, bool Forward)
    {
        if (FStop.stop_requested())
            return;
        Level = Level + 1;
        if (Beyond(X1, Y1, X2, Y2)) {
            if (Forward)
                FCorners.Jump(X2, Y2);
            else
                FCorners.Jump(X1, Y1);
            return;
        }
        if (Level == FAge) {
            if (Forward)
                FCorners.Corner(X2, Y2);
            else
                FCorners.Corner(X1, Y1);
            return;
        }
        const TFold F = Fold(X1, Y1, X2, Y2);
        const TTurn& T = FTurns[Turn];
        const double Px = CornerX(F, T);
        const double Py = CornerY(F, T);
        if (Forward) {
            Walk(Level, X1, Y1, Px, Py, T.Left, true);
            Walk(Level, X2, Y2, Px, Py, T.Right, false);
        } else {
            Walk(Level, X2, Y2, Px, Py, T.Right, true);
            Walk(Level, X1, Y1, Px, Py, T.Left, false);
        }
    }

private:
    // Whether the sub-curve on the segment lies wholly more than two pixels beyond the area: it
    // stays within DragonPieceReach of its length round the segment's midpoint (DragonBounds.h),
    // and the computed curve strays from the ideal one by far less than a pixel.
    bool Beyond(double X1, double Y1, double X2, double Y2) const
    {
        const double Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
        const double Reach = DragonPieceReach * std::hypot(X2 - X1, Y2 - Y1) + 1;
        return Mx + Reach < -2 || Mx - Reach > FWidth + 1 || My + Reach < -2 || My - Reach > FHeight + 1;
    }

    TCornerSink& FCorners;
    std::int32_t FAge;
    std::int32_t FWidth, FHeight;
    std::vector<TTurn> FTurns;
    const std::stop_token& FStop;
};

}  // namespace

TDrawing TraceDragonCorners(TCornerSink& Corners, std::int32_t Age, double X1, double Y1, double X2, double Y2,
                            std::int32_t Width, std::int32_t Height, const std::stop_token& Stop)
{
    TPathWalk Walk(Corners, Age, Width, Height, Stop);
    Corners.Corner(X1, Y1);
    Walk.Walk(0, X1, Y1, X2, Y2, 0, true);
    return Stop.stop_requested() ? TDrawing::Stopped : TDrawing::Completed;
}

}  // namespace figures
