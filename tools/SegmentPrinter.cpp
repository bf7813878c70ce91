#include "SegmentPrinter.h"

#include <charconv>
#include <cstring>
#include <utility>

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

void TSegmentPrinter::Note(const figures::TSegment* Segments, std::size_t Count)
{
    for (std::size_t I = 0; I < Count; ++I) {
        const figures::TSegment& S = Segments[I];
        char* At = FOutput.Room(LongestLine);
        At = Number(At, S.X1);
        *At++ = ' ';
        At = Number(At, S.Y1);
        *At++ = ' ';
        At = Number(At, S.X2);
        *At++ = ' ';
        At = Number(At, S.Y2);
        *At++ = '\n';
        FOutput.Commit(At);
    }
    FPrinted += Count;
    if (FPrinted >= FNextHook) {
        FNextHook = FPrinted + FHookEvery;
        FHook();
    }
}

void TSegmentPrinter::SetProgressHook(std::function<void()> Hook, std::uint64_t EveryLines)
{
    FHook = std::move(Hook);
    FHookEvery = EveryLines;
    FNextHook = FHook ? FPrinted + EveryLines : std::numeric_limits<std::uint64_t>::max();
}
