/*
 * Keeps its own pen position so that each LineTo is stored as a whole segment, then repeats the
 * call on the inner canvas, if any.
 */
#include "figures/SegmentLog.h"

namespace figures {

void TSegmentLog::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (FInner) {
        // Colour set on this canvas reaches the inner one only here.
        FInner->Brush = Brush;
        FInner->Rectangle(X1, Y1, X2, Y2);
    }
}

void TSegmentLog::MoveTo(std::int32_t X, std::int32_t Y)
{
    FX = X;
    FY = Y;
    if (FInner)
        FInner->MoveTo(X, Y);
}

void TSegmentLog::LineTo(std::int32_t X, std::int32_t Y)
{
    FSegments.push_back({FX, FY, X, Y});
    FX = X;
    FY = Y;
    if (FInner)
        FInner->LineTo(X, Y);
}

void TSegmentLog::Refresh()
{
    if (FInner)
        FInner->Refresh();
}

}  // namespace figures
