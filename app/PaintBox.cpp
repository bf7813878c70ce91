#include "PaintBox.h"

#include "Colors.h"
#include "DrawingThread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <QImage>
#include <QPainter>
#include <QResizeEvent>

namespace {

// How often a drawing is looked at for its end before its first frame.
constexpr int EndLookMilliseconds = 1;

void Show(QPainter& Painter, const std::uint32_t* Pixels, int Width, int Height)
{
    const QImage Image(reinterpret_cast<const uchar*>(Pixels), Width, Height, static_cast<qsizetype>(Width) * 4,
                       QImage::Format_RGB32);
    // On a screen scaled by a whole factor every pixel of the figure becomes a block of
    // screen pixels: lines stay crisp. At a fractional factor the blocks would be one or two
    // screen pixels wide by turns, and lines would look uneven: there the figure is smoothed.
    const qreal Ratio = Painter.device()->devicePixelRatio();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, Ratio != std::floor(Ratio));
    Painter.drawImage(QRect(0, 0, Width, Height), Image);
}

}  // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FThread(std::make_unique<TDrawingThread>())
{
    connect(&FFrameTimer, &QTimer::timeout, this, &TPaintBox::NextFrame);
}

// FThread goes first: its worker stops and is joined before the rest of the area goes.
TPaintBox::~TPaintBox() = default;

void TPaintBox::SetFrameInterval(int Milliseconds)
{
    FFrameInterval = Milliseconds;
}

void TPaintBox::SetDrawingTail(TDraw Tail)
{
    FTail = std::move(Tail);
}

void TPaintBox::StartDrawing(TDraw Draw)
{
    // The raster stands for what the area shows: the figure still there, or the ground. A
    // window squeezed below its panels' bevels leaves a layout size below zero: no area at all.
    const int Width = std::max(width(), 0), Height = std::max(height(), 0);
    const bool Keeps = FHasFigure && FFigureSize == QSize(Width, Height);
    TDrawingThread::TJob Job;
    Job.Draw = std::move(Draw);
    if (FTail)
        Job.Draw = [Draw = std::move(Job.Draw), Tail = FTail](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
            Draw(Canvas, Stop);
            Tail(Canvas, std::move(Stop));
        };
    if (!Keeps) {
        // Made here, so that an area too large for the memory fails the command itself.
        Job.From = TDrawingThread::TStart::Fresh;
        Job.Start.emplace(Width, Height, TColorOf(palette().color(QPalette::Window)));
        FSurface.Reset(0, 0, figures::clWhite);
    } else if (!FDrawing) {
        Job.From = TDrawingThread::TStart::Kept;
        Job.Start = std::exchange(FSurface, figures::TRasterCanvas(0, 0));
    } else {
        Job.From = TDrawingThread::TStart::Continued;
    }
    FThread->Post(std::move(Job));
    FHasFigure = true;
    FFigureSize = QSize(Width, Height);
    FDrawing = true;
    // Until its first frame is due, the drawing is looked at every millisecond for its end only:
    // a short one is shown whole as soon as it has ended, without the busy cursor, as one
    // overtaken had ended before it began.
    unsetCursor();
    LookForTheEnd();
}

// Every millisecond until the drawing's first frame is due (or for a frame after a stop), then
// every frame interval, on the window's thread.
void TPaintBox::NextFrame()
{
    if (TakeNews() || std::chrono::steady_clock::now() < FFirstFrame)
        return;
    // Longer than a frame: from now on the window shows it as it grows.
    if (FFrameTimer.interval() != FFrameInterval)
        FFrameTimer.setInterval(FFrameInterval);
    if (!testAttribute(Qt::WA_SetCursor))
        setCursor(Qt::BusyCursor);
    FThread->WantFrame();
}

bool TPaintBox::TakeNews()
{
    TDrawingThread::TNews News = FThread->TakeNews();
    for (const std::string& Error : News.Errors)
        emit DrawingFailed(QString::fromStdString(Error));
    if (News.Ended) {
        EndDrawing(std::move(*News.Ended), News.Stopped);
        return true;
    }
    if (News.Frame)
        update();
    return false;
}

void TPaintBox::TakeEnd()
{
    if (!FDrawing)
        return;
    FThread->WaitForEnd(std::max(std::chrono::steady_clock::now(), FFirstFrame));
    TakeNews();
}

void TPaintBox::StopDrawing()
{
    if (!FDrawing)
        return;
    FThread->Stop();
    // A stopped drawing ends within a few milliseconds: its end is looked for as a young one's.
    LookForTheEnd();
}

void TPaintBox::LookForTheEnd()
{
    FFirstFrame = std::chrono::steady_clock::now() + std::chrono::milliseconds(FFrameInterval);
    FFrameTimer.start(std::min(FFrameInterval, EndLookMilliseconds));
}

void TPaintBox::WaitForDrawing()
{
    if (!FDrawing)
        return;
    FThread->WaitForEnd();
    TakeNews();
}

void TPaintBox::EndDrawing(figures::TRasterCanvas Picture, bool Stopped)
{
    FFrameTimer.stop();
    FDrawing = false;
    FStopped = Stopped;
    // A frame as large as the area is not kept for the next drawing; an erased figure's
    // raster goes back too.
    FThread->DropFrame();
    if (FHasFigure)
        FSurface = std::move(Picture);
    unsetCursor();
    update();
    emit Drawn();
}

void TPaintBox::Erase()
{
    StopDrawing();
    if (!FHasFigure)
        return;
    FHasFigure = false;
    // The ground needs no pixels of its own: the buffer goes back until the next drawing, or,
    // while a drawing still draws into it, once that has stopped.
    FSurface.Reset(0, 0, figures::clWhite);
    update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!FHasFigure)
        return;
    QPainter Painter(this);
    if (!FDrawing) {
        if (FSurface.Width() != 0 && FSurface.Height() != 0)
            Show(Painter, FSurface.Bits(), FSurface.Width(), FSurface.Height());
        return;
    }
    // The raster belongs to the worker now: the area shows its latest frame, or, until the
    // first, the figure the drawing started from, or else its ground.
    FThread->ShowFrame([&Painter](const std::uint32_t* Pixels, std::int32_t Width, std::int32_t Height) {
        Show(Painter, Pixels, Width, Height);
    });
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    if (event->size() != event->oldSize())
        Erase();
    QWidget::resizeEvent(event);
}

void TPaintBox::hideEvent(QHideEvent* event)
{
    // Leaving the page and minimising the window both come here.
    Erase();
    QWidget::hideEvent(event);
}
