/*
 * Hands segments to Note before the inner canvas gets them, one per LineTo or a whole batch at
 * once.
 */
#include "figures/SegmentTap.h"

namespace figures {

void TSegmentTap::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (FInner) {
        FInner->Brush = Brush;
        FInner->Rectangle(X1, Y1, X2, Y2);
    }
}

void TSegmentTap::MoveTo(std::int32_t X, std::int32_t Y)
{
    FX = X;
    FY = Y;
    if (FInner)
        FInner->MoveTo(X, Y);
}

void TSegmentTap::LineTo(std::int32_t X, std::int32_t Y)
{
    const TSegment Segment{FX, FY, X, Y};
    Note(&Segment, 1);
    FX = X;
    FY = Y;
    if (FInner)
        FInner->LineTo(X, Y);
}

void TSegmentTap::Refresh()
{
    if (FInner)
        FInner->Refresh();
}

void TSegmentTap::DrawSegments(const TSegment* Segments, std::size_t Count)
{
    // Without a last segment the pen stays put, and Count - 1 would wrap.
    if (Count == 0)
        return;
    Note(Segments, Count);
    // A LineTo after the batch starts at its last end.
    FX = Segments[Count - 1].X2;
    FY = Segments[Count - 1].Y2;
    if (FInner)
        FInner->DrawSegments(Segments, Count);
}

}  // namespace figures
