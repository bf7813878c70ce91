#pragma once

#include "PaintBox.h"

#include "figures/Raster.h"

#include <atomic>
#include <stop_token>

// Lines that light one pixel, on and on, at least one: enough of them for the drawing to look
// at frames asked for, again and again.
template <class TDone>
inline void TinyLinesUntil(figures::TRasterCanvas& Canvas, const TDone& Done)
{
    do {
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(1, 0);
    } while (!Done());
}

inline void TinyLinesUntil(figures::TRasterCanvas& Canvas, const std::atomic<bool>& Release)
{
    TinyLinesUntil(Canvas, [&Release] { return Release.load(); });
}

// A drawing that draws a line across row 20, says that it has, then runs until its token asks
// it to stop, and says that it was stopped.
struct TEndless {
    std::atomic<bool> Started = false;
    std::atomic<bool> Stopped = false;

    TPaintBox::TDraw Draw()
    {
        return [this](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
            Canvas.MoveTo(0, 20);
            Canvas.LineTo(100, 20);
            Started = true;
            TinyLinesUntil(Canvas, [&Stop] { return Stop.stop_requested(); });
            Stopped = true;
        };
    }
};

// A drawing's tail that draws on until it is stopped: a drawing that never ends by itself.
inline TPaintBox::TDraw UntilStopped()
{
    return [](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
        TinyLinesUntil(Canvas, [&Stop] { return Stop.stop_requested(); });
    };
}
