#include "figures/Canvas.h"

namespace figures {

void DrawSegment(TCanvas& Surface, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    Surface.MoveTo(RoundCoordinate(X1), RoundCoordinate(Y1));
    Surface.LineTo(RoundCoordinate(X2), RoundCoordinate(Y2));
}

}  // namespace figures
