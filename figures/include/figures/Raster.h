#pragma once

#include "figures/Canvas.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace figures {

// A buffer pixel for a 0x00BBGGRR colour, and back.
constexpr std::uint32_t PixelOf(TColor Color)
{
    return 0xFF000000u | ((Color & 0xFFu) << 16) | (Color & 0xFF00u) | ((Color >> 16) & 0xFFu);
}
constexpr TColor ColorOf(std::uint32_t Pixel)
{
    return ((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) | ((Pixel >> 16) & 0xFFu);
}

// The pen's pixel: every line and frame is drawn in it, and a walk passes over what is
// black already.
inline constexpr std::uint32_t BlackPixel = PixelOf(clBlack);

// A canvas on a 32-bit pixel buffer, row after row, each pixel 0xFFRRGGBB (the layout of
// QImage::Format_RGB32, so a window can show the buffer as it is). Everything drawn is
// clipped exactly to the buffer. Final, so that a canvas that is a raster is this one: the
// walks take their shortcuts on it by its type (RunTree, RunDragon), and a caller has no
// other kind of raster to pass.
class TRasterCanvas final : public TCanvas {
public:
    // A buffer of Width x Height pixels, all set to Fill (a 0x00BBGGRR colour).
    TRasterCanvas(std::int32_t Width, std::int32_t Height, TColor Fill = clWhite);

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    const std::uint32_t* Bits() const { return FPixels.data(); }
    std::uint32_t* Bits() { return FPixels.data(); }
    std::uint32_t Pixel(std::int32_t X, std::int32_t Y) const { return FPixels[Index(X, Y)]; }

    // Starts afresh at a new size, every pixel set to Fill. A buffer far larger than the new
    // size is given back; one a little larger is kept for the next size.
    void Reset(std::int32_t Width, std::int32_t Height, TColor Fill);
    // The pixels the buffer holds room for.
    std::size_t Capacity() const { return FPixels.capacity(); }

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    // Here in the class, so that a caller holding the raster itself calls Line directly.
    void MoveTo(std::int32_t X, std::int32_t Y) override
    {
        FPenX = X;
        FPenY = Y;
    }
    void LineTo(std::int32_t X, std::int32_t Y) override { Line(FPenX, FPenY, X, Y); }

    std::int32_t PenX() const { return FPenX; }
    std::int32_t PenY() const { return FPenY; }

    // Calls Hook after every EveryLines lines, so a window can show a long drawing as it grows.
    void SetProgressHook(std::function<void()> Hook, std::uint32_t EveryLines);

private:
    // The walks draw on the raster without the virtual dispatch through the core's own
    // TRasterLines (RasterLines.h), which reaches the pen and the pixels.
    friend struct TRasterLines;

    // MoveTo(FromX, FromY) and LineTo(X, Y) in one call; it counts for the progress hook.
    void Line(std::int32_t FromX, std::int32_t FromY, std::int32_t X, std::int32_t Y);
    void ProgressDue()
    {
        FProgressCountdown = FProgressEvery;
        if (FProgress)
            FProgress();
    }

    std::size_t Index(std::int32_t X, std::int32_t Y) const
    {
        return static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X);
    }

    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::vector<std::uint32_t> FPixels;
    std::int32_t FPenX = 0;
    std::int32_t FPenY = 0;
    std::function<void()> FProgress;
    // Without a hook the countdown runs from its largest value, so the look is all but never taken.
    std::uint32_t FProgressEvery = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t FProgressCountdown = std::numeric_limits<std::uint32_t>::max();
};

}  // namespace figures
