// Lines and rectangles at any 32-bit end points on a small buffer: nothing is written outside
// the buffer (AddressSanitizer watches), and the picture equals the brute-force one.

#include "ReferenceLine.h"
#include "figures/Raster.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Both the canvas and the expected picture start filled with this value, so a pixel that no
// operation covers still has to match at the end.
constexpr std::uint32_t Sentinel = 0xFF123456;
constexpr std::uint32_t Pen = figures::PixelOf(figures::clBlack);

// Reads up to four bytes and moves Data and Size past them. Short input leaves the remaining bytes
// of Value zero, and empty input gives 0, so callers need no length check.
std::int32_t Take32(const std::uint8_t*& Data, std::size_t& Size)
{
    std::uint32_t Value = 0;
    const std::size_t N = Size < 4 ? Size : 4;
    std::memcpy(&Value, Data, N);
    Data += N;
    Size -= N;
    return static_cast<std::int32_t>(Value);
}

// A plain scan of the whole picture against half-open bounds: corners 2 and 5 fill columns 2 to 4,
// with 2 and 4 as edges, and equal corners cover nothing. The 64-bit coordinates keep Right - 1
// from overflowing when Right is the lowest 32-bit value.
void ReferenceRectangle(std::vector<std::uint32_t>& Picture, std::int64_t Width, std::int64_t Height, std::int64_t X1,
                        std::int64_t Y1, std::int64_t X2, std::int64_t Y2, std::uint32_t Fill)
{
    const std::int64_t Left = std::min(X1, X2), Right = std::max(X1, X2);
    const std::int64_t Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
    for (std::int64_t Y = 0; Y < Height; ++Y)
        for (std::int64_t X = 0; X < Width; ++X) {
            if (X < Left || X >= Right || Y < Top || Y >= Bottom)
                continue;
            const bool Edge = X == Left || X == Right - 1 || Y == Top || Y == Bottom - 1;
            Picture[static_cast<std::size_t>(Y * Width + X)] = Edge ? Pen : Fill;
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size < 2)
        return 0;
    // Sides run from 0 to 32, so empty canvases are tried too.
    const std::int32_t Width = Data[0] % 33, Height = Data[1] % 33;
    Data += 2;
    Size -= 2;
    figures::TRasterCanvas Canvas(Width, Height, figures::ColorOf(Sentinel));
    std::vector<std::uint32_t> Expected(static_cast<std::size_t>(Width) * Height, Sentinel);
    std::int32_t PenX = 0, PenY = 0;
    for (int Op = 0; Op < 8 && Size > 0; ++Op) {
        const std::uint8_t Kind = *Data++;
        --Size;
        const std::int32_t X1 = Take32(Data, Size), Y1 = Take32(Data, Size);
        if (Kind % 2 == 0) {
            // The pen is put back before each line, so the result does not depend on where
            // Rectangle leaves the canvas's own position.
            Canvas.MoveTo(PenX, PenY);
            Canvas.LineTo(X1, Y1);
            const std::vector<bool> Lit = reference::LinePixels(Width, Height, PenX, PenY, X1, Y1);
            for (std::size_t I = 0; I < Lit.size(); ++I)
                if (Lit[I])
                    Expected[I] = Pen;
            PenX = X1;
            PenY = Y1;
        } else {
            const std::int32_t X2 = Take32(Data, Size), Y2 = Take32(Data, Size);
            Canvas.Brush.Color = 0x00FF00;
            Canvas.Rectangle(X1, Y1, X2, Y2);
            ReferenceRectangle(Expected, Width, Height, X1, Y1, X2, Y2, figures::PixelOf(0x00FF00));
        }
    }
    if (!std::equal(Expected.begin(), Expected.end(), Canvas.Bits()))
        std::abort();
    return 0;
}
