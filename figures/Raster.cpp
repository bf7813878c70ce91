#include "figures/Raster.h"

#include "figures/LineModel.h"

#include <algorithm>
#include <stdexcept>

namespace figures {

namespace {

using Wide = __int128;

constexpr std::uint32_t PenPixel = BlackPixel;

// U is the major axis of a line and V the minor one (see LineModel.h for which pixels a line
// lights); Steep swaps them back when writing a pixel.

// The first U in [Lo, Hi] at which Pred holds, Pred being false then true along U; Hi + 1 if
// never. Guess is where the ideal line crosses the edge, a step or so from the answer, so the
// answer is checked for around it first, and found by bisection should the guess be further off.
template <class TPred>
std::int64_t FirstWhere(std::int64_t Lo, std::int64_t Hi, std::int64_t Guess, TPred Pred)
{
    auto IsFirst = [&](std::int64_t U) { return (U == Lo || !Pred(U - 1)) && (U == Hi + 1 || Pred(U)); };
    for (const std::int64_t Offset : {0, -1, 1, -2, 2}) {
        const std::int64_t U = Guess + Offset;
        if (U >= Lo && U <= Hi + 1 && IsFirst(U))
            return U;
    }
    while (Lo <= Hi) {
        const std::int64_t Mid = Lo + (Hi - Lo) / 2;
        if (Pred(Mid))
            Hi = Mid - 1;
        else
            Lo = Mid + 1;
    }
    return Lo;
}

// One pixel on every step along U. The error runs towards a threshold the same way for
// rising and falling lines: E starts in [-2 DU, 0), gains 2 |DV| a step, and a step along V
// happens when it passes Threshold (0 when rising, -1 when falling), which keeps exact halves
// on the smaller V either way.
struct TStepper {
    std::int64_t UStride, VStep;  // index steps along U, and along V in the line's direction
    std::int64_t Gain, Den, Threshold;

    void Walk(std::uint32_t* Pixels, std::int64_t Index, std::int64_t E, std::int64_t Count, bool SkipFirst) const
    {
        if (SkipFirst)
            Advance(Index, E);
        for (; Count > 0; --Count) {
            Pixels[Index] = PenPixel;
            Advance(Index, E);
        }
    }

    // Without a branch: the steps along V of a slanted line follow no pattern a predictor learns.
    void Advance(std::int64_t& Index, std::int64_t& E) const
    {
        E += Gain;
        const std::int64_t Carry = -static_cast<std::int64_t>(E > Threshold);  // all ones on a step along V
        E -= Den & Carry;
        Index += UStride + (VStep & Carry);
    }
};

TStepper StepperFor(std::int64_t DU, std::int64_t DV, std::int64_t UStride, std::int64_t VStride)
{
    const bool Rising = DV >= 0;
    return {UStride, Rising ? VStride : -VStride, 2 * (Rising ? DV : -DV), 2 * DU, Rising ? 0 : -1};
}

// A line with both ends in the buffer: walked from its left end (the end with the smaller U),
// where the error is known without a division.
void DrawInside(std::uint32_t* Pixels, std::int64_t Width, std::int64_t X0, std::int64_t Y0, std::int64_t X1,
                std::int64_t Y1)
{
    const std::int64_t DX = X1 - X0, DY = Y1 - Y0;
    const bool Steep = (DY < 0 ? -DY : DY) > (DX < 0 ? -DX : DX);
    const std::int64_t DMajor = Steep ? DY : DX, DMinor = Steep ? DX : DY;
    const bool LeftIsFirst = DMajor > 0;
    const std::int64_t DU = LeftIsFirst ? DMajor : -DMajor;
    const std::int64_t DV = LeftIsFirst ? DMinor : -DMinor;
    const std::int64_t Left = LeftIsFirst ? Y0 * Width + X0 : Y1 * Width + X1;
    StepperFor(DU, DV, Steep ? Width : 1, Steep ? 1 : Width).Walk(Pixels, Left, -DU, DU, !LeftIsFirst);
}

// The buffer seen along a line's axes: U runs along the major axis, V along the minor one.
struct TAxes {
    std::int64_t ULimit, VLimit;    // the buffer's extent along U and V
    std::int64_t UStride, VStride;  // the index step for one pixel along U and along V
};

// A line with an end outside the buffer: only the stretch inside is walked, however far away
// the ends lie.
void DrawClipped(std::uint32_t* Pixels, const TAxes& Axes, std::int64_t U0, std::int64_t V0, std::int64_t U1,
                 std::int64_t V1)
{
    const bool LeftIsFirst = U0 < U1;
    const TMajorLine Line = LeftIsFirst ? TMajorLine{U0, V0, U1 - U0, V1 - V0} : TMajorLine{U1, V1, U0 - U1, V0 - V1};

    // The first end is drawn and the last is not, whichever of them is the left one.
    std::int64_t ULo = std::max<std::int64_t>(LeftIsFirst ? U0 : U1 + 1, 0);
    std::int64_t UHi = std::min<std::int64_t>(LeftIsFirst ? U1 - 1 : U0, Axes.ULimit - 1);
    // The minor coordinate stays between those of the ends: a line wholly above or below the
    // buffer costs nothing more.
    if (ULo > UHi || std::max(V0, V1) < 0 || std::min(V0, V1) >= Axes.VLimit)
        return;
    // Cut the run to the stretch whose minor coordinate lies inside the buffer. The minor
    // coordinate is monotone along the line; each edge lies where the ideal line crosses
    // half a pixel before it.
    const std::int64_t VLimit = Axes.VLimit;
    auto Crossing = [&](std::int64_t Lo, std::int64_t Hi, std::int64_t Edge) -> std::int64_t {
        if (Line.DV == 0)
            return Line.LeftV >= Edge ? Lo : Hi + 1;
        const Extended U = Line.LeftU + (Edge - Extended{0.5} - Line.LeftV) * Line.DU / Line.DV;
        return U < Lo ? Lo : U > Hi + 1 ? Hi + 1 : static_cast<std::int64_t>(U);
    };
    auto AtLeast = [&](std::int64_t Edge) { return [&Line, Edge](std::int64_t U) { return Line.MinorAtLeast(U, Edge); }; };
    auto Below = [&](std::int64_t Edge) { return [&Line, Edge](std::int64_t U) { return !Line.MinorAtLeast(U, Edge); }; };
    if (Line.DV >= 0) {
        ULo = FirstWhere(ULo, UHi, Crossing(ULo, UHi, 0), AtLeast(0));
        UHi = FirstWhere(ULo, UHi, Crossing(ULo, UHi, VLimit), AtLeast(VLimit)) - 1;
    } else {
        ULo = FirstWhere(ULo, UHi, Crossing(ULo, UHi, VLimit), Below(VLimit));
        UHi = FirstWhere(ULo, UHi, Crossing(ULo, UHi, 0), Below(0)) - 1;
    }
    if (ULo > UHi)
        return;

    const std::int64_t V = Line.MinorAt(ULo);
    // 2 (U - LeftU) DV - DU - 2 (V - LeftV) DU at ULo, in (-2 DU, 0]; a falling line counts it
    // from the other end of that range.
    const std::int64_t Err = static_cast<std::int64_t>(Wide{2} * (ULo - Line.LeftU) * Line.DV - Line.DU -
                                                       Wide{V - Line.LeftV} * (2 * Line.DU));
    const std::int64_t E = Line.DV >= 0 ? Err : -2 * Line.DU - Err;
    StepperFor(Line.DU, Line.DV, Axes.UStride, Axes.VStride)
        .Walk(Pixels, ULo * Axes.UStride + V * Axes.VStride, E, UHi - ULo + 1, false);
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

void TRasterCanvas::MoveTo(std::int32_t X, std::int32_t Y)
{
    FPenX = X;
    FPenY = Y;
}

void TRasterCanvas::LineTo(std::int32_t X, std::int32_t Y)
{
    Line(FPenX, FPenY, X, Y);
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
    } else if ((DX < 0 ? -DX : DX) >= (DY < 0 ? -DY : DY)) {
        DrawClipped(FPixels.data(), {FWidth, FHeight, 1, FWidth}, X0, Y0, X1, Y1);
    } else {
        DrawClipped(FPixels.data(), {FHeight, FWidth, FWidth, 1}, Y0, X0, Y1, X1);
    }
    if (FProgress && --FProgressCountdown == 0) {
        FProgressCountdown = FProgressEvery;
        FProgress();
    }
}

void TRasterCanvas::SetProgressHook(std::function<void()> Hook, std::uint32_t EveryLines)
{
    FProgress = std::move(Hook);
    FProgressEvery = std::max<std::uint32_t>(EveryLines, 1);
    FProgressCountdown = FProgressEvery;
}

}  // namespace figures
