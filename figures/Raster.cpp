#include "figures/Raster.h"

#include <algorithm>
#include <stdexcept>

namespace figures {

namespace {

using Wide = __int128;

constexpr std::uint32_t PenPixel = PixelOf(clBlack);

// The pixels of a line follow the cosmetic-line convention of grid-intersection quantisation:
// a line lights one pixel on every step of its major axis (x when |dx| >= |dy|), at the minor
// coordinate nearest to the ideal line, and an exact half goes to the smaller minor coordinate
// (the upper of two pixels, or the left one for a steep line). The minor coordinate is worked
// out from the left-most end whichever way the line runs, so a line and its reverse light the
// same pixels apart from the excluded end.
//
// U is the major axis and V the minor one; Steep swaps them back when writing a pixel.
struct TMajorLine {
    std::int64_t LeftU, LeftV;  // the end with the smaller U
    std::int64_t DU, DV;        // DU > 0, |DV| <= DU

    // The minor coordinate at U: LeftV + ceil((2 (U - LeftU) DV - DU) / (2 DU)).
    // U lies within the line's own run. Most lines are short enough for 64-bit products.
    std::int64_t MinorAt(std::int64_t U) const
    {
        constexpr std::int64_t Short = std::int64_t{1} << 30;
        if (DU < Short && DV < Short && DV > -Short)
            return LeftV + CeilDiv<std::int64_t>(2 * (U - LeftU) * DV - DU, 2 * DU);
        return LeftV + static_cast<std::int64_t>(CeilDiv<Wide>(Wide{2} * (U - LeftU) * DV - DU, Wide{2} * DU));
    }

    template <class T>
    static T CeilDiv(T Num, T Den)  // Den > 0
    {
        return Num / Den + (Num % Den > 0 ? 1 : 0);
    }
};

// The first U in [Lo, Hi] at which Pred holds, Pred being false then true along U; Hi + 1 if never.
template <class TPred>
std::int64_t FirstWhere(std::int64_t Lo, std::int64_t Hi, TPred Pred)
{
    while (Lo <= Hi) {
        const std::int64_t Mid = Lo + (Hi - Lo) / 2;
        if (Pred(Mid))
            Hi = Mid - 1;
        else
            Lo = Mid + 1;
    }
    return Lo;
}

template <bool Steep>
void DrawMajorLine(std::uint32_t* Pixels, std::int64_t Width, std::int64_t Height, std::int64_t U0,
                   std::int64_t V0, std::int64_t U1, std::int64_t V1)
{
    const std::int64_t ULimit = Steep ? Height : Width;
    const std::int64_t VLimit = Steep ? Width : Height;

    // The first end is drawn and the last is not.
    std::int64_t ULo = U0 < U1 ? U0 : U1 + 1;
    std::int64_t UHi = U0 < U1 ? U1 - 1 : U0;
    ULo = std::max<std::int64_t>(ULo, 0);
    UHi = std::min<std::int64_t>(UHi, ULimit - 1);
    if (ULo > UHi)
        return;

    const TMajorLine Line = U0 < U1 ? TMajorLine{U0, V0, U1 - U0, V1 - V0} : TMajorLine{U1, V1, U0 - U1, V0 - V1};
    const bool Rising = Line.DV >= 0;

    // Cut the run to the stretch whose minor coordinate lies inside the buffer. The minor
    // coordinate is monotone along the line, so each edge is found by bisection.
    std::int64_t VLo = Line.MinorAt(ULo);
    std::int64_t VHi = Line.MinorAt(UHi);
    if (VLo < 0 || VLo >= VLimit || VHi < 0 || VHi >= VLimit) {
        if (Rising) {
            ULo = FirstWhere(ULo, UHi, [&](std::int64_t U) { return Line.MinorAt(U) >= 0; });
            UHi = FirstWhere(ULo, UHi, [&](std::int64_t U) { return Line.MinorAt(U) >= VLimit; }) - 1;
        } else {
            ULo = FirstWhere(ULo, UHi, [&](std::int64_t U) { return Line.MinorAt(U) < VLimit; });
            UHi = FirstWhere(ULo, UHi, [&](std::int64_t U) { return Line.MinorAt(U) < 0; }) - 1;
        }
        if (ULo > UHi)
            return;
    }

    // One integer step per pixel: Err = Num - V * Den stays in (-Den, 0].
    const std::int64_t Den = 2 * Line.DU;
    const std::int64_t Step = 2 * Line.DV;
    std::int64_t V = Line.MinorAt(ULo);
    std::int64_t Err = static_cast<std::int64_t>(Wide{2} * (ULo - Line.LeftU) * Line.DV - Line.DU -
                                                 Wide{V - Line.LeftV} * Den);
    for (std::int64_t U = ULo;; ++U) {
        if constexpr (Steep)
            Pixels[U * Width + V] = PenPixel;
        else
            Pixels[V * Width + U] = PenPixel;
        if (U == UHi)
            break;
        Err += Step;
        if (Rising) {
            if (Err > 0) {
                Err -= Den;
                ++V;
            }
        } else if (Err <= -Den) {
            Err += Den;
            --V;
        }
    }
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
    FPixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), PixelOf(Fill));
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
    const std::int64_t X0 = FPenX, Y0 = FPenY, X1 = X, Y1 = Y;
    FPenX = X;
    FPenY = Y;
    const std::int64_t DX = X1 > X0 ? X1 - X0 : X0 - X1;
    const std::int64_t DY = Y1 > Y0 ? Y1 - Y0 : Y0 - Y1;
    if (DX >= DY) {
        if (DX != 0)
            DrawMajorLine<false>(FPixels.data(), FWidth, FHeight, X0, Y0, X1, Y1);
    } else {
        DrawMajorLine<true>(FPixels.data(), FWidth, FHeight, Y0, X0, Y1, X1);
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
