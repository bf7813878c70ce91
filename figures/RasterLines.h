#pragma once

// The raster's entry points for the walks on it, which draw millions of lines without the
// virtual dispatch of TCanvas (for the core's own files only).

#include "figures/LineModel.h"
#include "figures/Raster.h"

#include <cstdint>

namespace figures {

struct TRasterLines {
    // MoveTo(FromX, FromY) and LineTo(X, Y) in one call; it counts for the progress hook as
    // any line does.
    static void Line(TRasterCanvas& Raster, std::int32_t FromX, std::int32_t FromY, std::int32_t X, std::int32_t Y)
    {
        Raster.Line(FromX, FromY, X, Y);
    }

    // A line of at most one step along each axis (LineModel.h), of which deep figures draw
    // millions: drawn at once and left for the walk to count with CountLines a few at a time
    // (counting each alone costs a deep dragon a tenth of its time). The pen is left at (X, Y).
    static void StepLine(TRasterCanvas& Raster, std::int32_t FromX, std::int32_t FromY, std::int32_t X, std::int32_t Y)
    {
        Raster.FPenX = X;
        Raster.FPenY = Y;
        if (!IsEmptyLine(std::int64_t{X} - FromX, std::int64_t{Y} - FromY) &&
            static_cast<std::uint32_t>(FromX) < static_cast<std::uint32_t>(Raster.FWidth) &&
            static_cast<std::uint32_t>(FromY) < static_cast<std::uint32_t>(Raster.FHeight))
            Raster.FPixels[Raster.Index(FromX, FromY)] = BlackPixel;
    }

    // Counts Lines lines drawn with StepLine for the progress hook, as LineTo counts its own.
    static void CountLines(TRasterCanvas& Raster, std::uint32_t Lines)
    {
        while (Lines >= Raster.FProgressCountdown) {
            Lines -= Raster.FProgressCountdown;
            Raster.ProgressDue();
        }
        Raster.FProgressCountdown -= Lines;
    }
};

}  // namespace figures
