#include "figures/Raster.h"

#include "figures/LineModel.h"
#include "figures/LineSteps.h"
#include "figures/RasterLines.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace figures {

namespace {

using Wide = __int128;

constexpr std::uint32_t PenPixel = BlackPixel;

// U is the major axis of a line and V the minor one (see LineModel.h for which pixels a line
// lights); Steep swaps them back when writing a pixel.

bool Fits64(Wide X)
{
    return X == static_cast<std::int64_t>(X);
}

// Clipping divides numbers that mostly fit in 64 bits, where the division is much cheaper.
Wide FloorQuotient(Wide Num, Wide Den)  // Den > 0
{
    if (Fits64(Num) && Fits64(Den))
        return FloorDiv(static_cast<std::int64_t>(Num), static_cast<std::int64_t>(Den));
    return FloorDiv(Num, Den);
}

// The first U of Line at which its minor coordinate reaches Edge (rising line) or drops below
// it (falling line), clamped to [Lo, Hi + 1]. The minor coordinate at U is Edge or more exactly
// when 2 (U - LeftU) DV > A = 2 DU (Edge - LeftV - 1) + DU (ceil(N / D) >= Edge - LeftV when
// N > D (Edge - LeftV - 1)), which one division solves for U.
std::int64_t FirstAcross(const TMajorLine& Line, std::int64_t Lo, std::int64_t Hi, std::int64_t Edge)
{
    if (Line.DV == 0)  // only ever asked of a rising line
        return Line.LeftV >= Edge ? Lo : Hi + 1;
    const Wide A = Wide{2} * Line.DU * (Edge - Line.LeftV - 1) + Line.DU;
    // Rising: U - LeftU > A / (2 DV). Falling: 2 (U - LeftU) |DV| >= -A.
    const Wide Steps = Line.DV > 0 ? FloorQuotient(A, Wide{2} * Line.DV) + 1 : -FloorQuotient(A, Wide{-2} * Line.DV);
    const Wide U = Line.LeftU + Steps;
    return U < Lo ? Lo : U > Hi + 1 ? Hi + 1 : static_cast<std::int64_t>(U);
}

// A line with both ends in the buffer. The error at either end is -DU, since the ideal line
// passes through both end pixels, so the walk starts from both ends without a division.
void DrawInside(std::uint32_t* Pixels, std::int64_t Width, std::int64_t X0, std::int64_t Y0, std::int64_t X1,
                std::int64_t Y1)
{
    const std::int64_t DX = X1 - X0, DY = Y1 - Y0;
    const bool Steep = IsSteep(DX, DY);
    const TMajorLine Line = TMajorLine::Of(X0, Y0, X1, Y1, Steep);
    const bool LeftIsFirst = (Steep ? DY : DX) > 0;
    const std::int64_t DU = Line.DU;
    TLineSteps Steps = StepsFor(Line, Steep ? Width : 1, Steep ? 1 : Width);
    const std::int64_t LeftIndex = LeftIsFirst ? Y0 * Width + X0 : Y1 * Width + X1;
    const std::int64_t RightIndex = LeftIsFirst ? Y1 * Width + X1 : Y0 * Width + X0;
    Steps.Index = LeftIndex;
    Steps.E = -DU;
    Steps.Count = DU;
    TLineEnd Last{RightIndex, -DU};
    // The last end is left out: a step in from it.
    if (LeftIsFirst) {
        Last.E -= Steps.Gain;
        const bool Back = Last.E <= Steps.Threshold - Steps.Den;
        Last.E += Back ? Steps.Den : 0;
        Last.Index -= Steps.UStride + (Back ? Steps.VStep : 0);
    } else {
        Steps.E += Steps.Gain;
        const bool Up = Steps.E > Steps.Threshold;
        Steps.E -= Up ? Steps.Den : 0;
        Steps.Index += Steps.UStride + (Up ? Steps.VStep : 0);
    }
    WalkLineFromBothEnds(Pixels, Steps, Last, PenPixel);
}

// The buffer seen along a line's axes: U runs along the major axis, V along the minor one.
struct TAxes {
    std::int64_t ULimit, VLimit;    // the buffer's extent along U and V
    std::int64_t UStride, VStride;  // the index step for one pixel along U and along V
};

// A line with an end outside the buffer: only the stretch inside is walked, however far away
// the ends lie.
[[gnu::noinline]] void DrawClipped(std::uint32_t* Pixels, const TAxes& Axes, std::int64_t U0, std::int64_t V0, std::int64_t U1,
                 std::int64_t V1)
{
    const bool LeftIsFirst = U0 < U1;
    const TMajorLine Line = TMajorLine::Between(U0, V0, U1, V1);

    // The first end is drawn and the last is not, whichever of them is the left one.
    std::int64_t ULo = std::max<std::int64_t>(LeftIsFirst ? U0 : U1 + 1, 0);
    std::int64_t UHi = std::min<std::int64_t>(LeftIsFirst ? U1 - 1 : U0, Axes.ULimit - 1);
    if (ULo > UHi)
        return;
    // Cut the run to the stretch whose minor coordinate lies inside the buffer; the minor
    // coordinate is monotone along the line.
    if (Line.DV >= 0) {
        ULo = FirstAcross(Line, ULo, UHi, 0);
        UHi = FirstAcross(Line, ULo, UHi, Axes.VLimit) - 1;
    } else {
        ULo = FirstAcross(Line, ULo, UHi, Axes.VLimit);
        UHi = FirstAcross(Line, ULo, UHi, 0) - 1;
    }
    if (ULo > UHi)
        return;

    // 2 (U - LeftU) DV - DU - 2 (V - LeftV) DU at a pixel, in (-2 DU, 0]; a falling line counts
    // it from the other end of that range.
    auto ErrorAt = [&Line](std::int64_t U, std::int64_t V) {
        const std::int64_t Err = static_cast<std::int64_t>(Wide{2} * (U - Line.LeftU) * Line.DV - Line.DU -
                                                           Wide{V - Line.LeftV} * (2 * Line.DU));
        return Line.DV >= 0 ? Err : -2 * Line.DU - Err;
    };
    const std::int64_t VLo = Line.MinorAt(ULo), VHi = Line.MinorAt(UHi);
    TLineSteps Steps = StepsFor(Line, Axes.UStride, Axes.VStride);
    Steps.Index = ULo * Axes.UStride + VLo * Axes.VStride;
    Steps.E = ErrorAt(ULo, VLo);
    Steps.Count = UHi - ULo + 1;
    WalkLineFromBothEnds(Pixels, Steps, {UHi * Axes.UStride + VHi * Axes.VStride, ErrorAt(UHi, VHi)}, PenPixel);
}

}  // namespace

TRasterCanvas::TRasterCanvas(std::int32_t Width, std::int32_t Height, TColor Fill)
{
    Reset(Width, Height, Fill);
}

void TRasterCanvas::Reset(std::int32_t Width, std::int32_t Height, TColor Fill)
{
    if (Width < 0 || Height < 0)
        throw std::invalid_argument("A raster cannot have a negative size");
    FWidth = Width;
    FHeight = Height;
    const std::size_t Size = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    // A window shrunk after a very large drawing area would otherwise hold that area's memory
    // for good.
    if (Size < FPixels.capacity() / 4)
        std::vector<std::uint32_t>().swap(FPixels);
    FPixels.assign(Size, PixelOf(Fill));
}

void TRasterCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    // An inverted rectangle is drawn as its normalised self, as the platform's canvas does.
    std::int64_t Left = std::min(X1, X2), Right = std::max(X1, X2);
    std::int64_t Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
    if (Left == Right || Top == Bottom)
        return;
    // The outline runs on the rectangle's own edge pixels: columns Left and Right - 1, rows
    // Top and Bottom - 1; the brush fills what lies inside it.
    const std::int64_t FirstColumn = std::max<std::int64_t>(Left, 0), EndColumn = std::min<std::int64_t>(Right, FWidth);
    const std::int64_t FirstRow = std::max<std::int64_t>(Top, 0), EndRow = std::min<std::int64_t>(Bottom, FHeight);
    if (FirstColumn >= EndColumn || FirstRow >= EndRow)
        return;
    const std::uint32_t Fill = PixelOf(Brush.Color);
    for (std::int64_t Y = FirstRow; Y < EndRow; ++Y) {
        std::uint32_t* Row = FPixels.data() + Y * FWidth;
        const bool EdgeRow = Y == Top || Y == Bottom - 1;
        std::fill(Row + FirstColumn, Row + EndColumn, EdgeRow ? PenPixel : Fill);
        if (Left == FirstColumn)
            Row[Left] = PenPixel;
        if (Right == EndColumn)
            Row[Right - 1] = PenPixel;
    }
}

void TRasterCanvas::Line(std::int32_t FromX, std::int32_t FromY, std::int32_t X, std::int32_t Y)
{
    const std::int64_t X0 = FromX, Y0 = FromY, X1 = X, Y1 = Y;
    FPenX = X;
    FPenY = Y;
    // One unsigned comparison per coordinate tells both "not negative" and "below the size".
    const std::uint64_t W = static_cast<std::uint64_t>(FWidth), H = static_cast<std::uint64_t>(FHeight);
    const bool Inside = (static_cast<std::uint64_t>(X0) < W) & (static_cast<std::uint64_t>(X1) < W) &
                        (static_cast<std::uint64_t>(Y0) < H) & (static_cast<std::uint64_t>(Y1) < H);
    const std::int64_t DX = X1 - X0, DY = Y1 - Y0;
    if (IsAtMostOneStep(DX, DY)) {
        // Deep figures are made mostly of such lines.
        if (!IsEmptyLine(DX, DY) && (static_cast<std::uint64_t>(X0) < W) & (static_cast<std::uint64_t>(Y0) < H))
            FPixels[Index(static_cast<std::int32_t>(X0), static_cast<std::int32_t>(Y0))] = PenPixel;
    } else if (Inside) {
        DrawInside(FPixels.data(), FWidth, X0, Y0, X1, Y1);
    } else if (std::max(X0, X1) < 0 || std::min(X0, X1) >= FWidth || std::max(Y0, Y1) < 0 ||
               std::min(Y0, Y1) >= FHeight) {
        // Wholly beside the buffer: a line's pixels lie within its ends' box. Most lines of a
        // tree that grows past the drawing area end here.
    } else if (!IsSteep(DX, DY)) {
        DrawClipped(FPixels.data(), {FWidth, FHeight, 1, FWidth}, X0, Y0, X1, Y1);
    } else {
        DrawClipped(FPixels.data(), {FHeight, FWidth, FWidth, 1}, Y0, X0, Y1, X1);
    }
    TRasterLines::CountLines(*this, 1);
}

void TRasterCanvas::SetProgressHook(std::function<void()> Hook, std::uint32_t EveryLines)
{
    FProgress = std::move(Hook);
    FProgressEvery = FProgress ? std::max<std::uint32_t>(EveryLines, 1) : std::numeric_limits<std::uint32_t>::max();
    FProgressCountdown = FProgressEvery;
}

}  // namespace figures
