#include "figures/DragonPath.h"

#include "figures/DragonTurns.h"

#include <vector>

// The recursion draws the first half of a segment from its start to the new corner and the
// second half from its end back to the corner, so in the recursion's order the curve is not
// one line: the second half runs backwards. Walking each second half backwards gives the
// corners in the order of the curve itself; every corner is the value its call stores.

namespace figures {

namespace {

class TPathWalk {
public:
    TPathWalk(TCornerSink& Corners, std::int32_t Age, const std::stop_token& Stop)
        : FCorners(Corners), FAge(Age), FTurns(TurnTable(Age)), FStop(Stop)
    {
    }

    // The call's curve from (X1, Y1) to (X2, Y2) when Forward, otherwise from (X2, Y2) back
    // to (X1, Y1): every corner after the first.
    void Walk(std::int32_t Level, double X1, double Y1, double X2, double Y2, std::uint32_t Turn, bool Forward)
    {
        if (FStop.stop_requested())
            return;
        Level = Level + 1;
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
    TCornerSink& FCorners;
    std::int32_t FAge;
    std::vector<TTurn> FTurns;
    const std::stop_token& FStop;
};

}  // namespace

TDrawing TraceDragonCorners(TCornerSink& Corners, std::int32_t Age, double X1, double Y1, double X2, double Y2,
                            const std::stop_token& Stop)
{
    TPathWalk Walk(Corners, Age, Stop);
    Corners.Corner(X1, Y1);
    Walk.Walk(0, X1, Y1, X2, Y2, 0, true);
    return Stop.stop_requested() ? TDrawing::Stopped : TDrawing::Completed;
}

}  // namespace figures
