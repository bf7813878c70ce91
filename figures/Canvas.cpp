/*
 * Draws segments as MoveTo and LineTo pairs, putting extended coordinates through RoundCoordinate
 * first and passing the ends of a stored TSegment on as they are.
 */
#include "figures/Canvas.h"

namespace figures {

void DrawSegment(TCanvas& Surface, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    Surface.MoveTo(RoundCoordinate(X1), RoundCoordinate(Y1));
    Surface.LineTo(RoundCoordinate(X2), RoundCoordinate(Y2));
}

void TCanvas::DrawSegments(const TSegment* Segments, std::size_t Count)
{
    for (std::size_t I = 0; I < Count; ++I) {
        MoveTo(Segments[I].X1, Segments[I].Y1);
        LineTo(Segments[I].X2, Segments[I].Y2);
    }
}

}  // namespace figures
