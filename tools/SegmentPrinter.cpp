#include "SegmentPrinter.h"

#include <charconv>
#include <cstring>

namespace {

// Four numbers of at most 11 characters each, three spaces and the line's end, and the spare
// bytes that copying a small number's four bytes may overwrite.
constexpr std::size_t LongestLine = 4 * 11 + 4 + 3;

// The digits of 0 to 999, four bytes each: most coordinates of a figure are among them, and
// copying them is several times quicker than working them out.
struct TSmallNumbers {
    char Digits[1000][4];
    std::uint8_t Length[1000];

    constexpr TSmallNumbers() : Digits{}, Length{}
    {
        for (int N = 0; N < 1000; ++N) {
            const int Count = N < 10 ? 1 : N < 100 ? 2 : 3;
            for (int I = Count - 1, V = N; I >= 0; --I, V /= 10)
                Digits[N][I] = static_cast<char>('0' + V % 10);
            Length[N] = static_cast<std::uint8_t>(Count);
        }
    }
};

constexpr TSmallNumbers SmallNumbers;

char* Number(char* At, std::int32_t Value)
{
    if (static_cast<std::uint32_t>(Value) < 1000) {
        std::memcpy(At, SmallNumbers.Digits[Value], 4);
        return At + SmallNumbers.Length[Value];
    }
    return std::to_chars(At, At + 11, Value).ptr;
}

}  // namespace

void TSegmentPrinter::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (FInner) {
        FInner->Brush = Brush;
        FInner->Rectangle(X1, Y1, X2, Y2);
    }
}

void TSegmentPrinter::MoveTo(std::int32_t X, std::int32_t Y)
{
    FX = X;
    FY = Y;
    if (FInner)
        FInner->MoveTo(X, Y);
}

void TSegmentPrinter::Print(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    char* At = FOutput.Room(LongestLine);
    At = Number(At, X1);
    *At++ = ' ';
    At = Number(At, Y1);
    *At++ = ' ';
    At = Number(At, X2);
    *At++ = ' ';
    At = Number(At, Y2);
    *At++ = '\n';
    FOutput.Commit(At);
}

void TSegmentPrinter::LineTo(std::int32_t X, std::int32_t Y)
{
    Print(FX, FY, X, Y);
    FX = X;
    FY = Y;
    if (FInner)
        FInner->LineTo(X, Y);
}

void TSegmentPrinter::DrawSegments(const figures::TSegment* Segments, std::size_t Count)
{
    if (Count == 0)
        return;
    for (std::size_t I = 0; I < Count; ++I)
        Print(Segments[I].X1, Segments[I].Y1, Segments[I].X2, Segments[I].Y2);
    FX = Segments[Count - 1].X2;
    FY = Segments[Count - 1].Y2;
    if (FInner)
        FInner->DrawSegments(Segments, Count);
}

void TSegmentPrinter::Refresh()
{
    if (FInner)
        FInner->Refresh();
}
