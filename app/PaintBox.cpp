#include "PaintBox.h"

#include "Colors.h"
#include "DrawingThread.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <system_error>

#include <sys/eventfd.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QSocketNotifier>

namespace {

// Lines between two looks of a drawing for a frame asked for. A look costs a few nanoseconds,
// a line some tens: a look every line would slow the walks down, and a few hundred lines take
// well under a millisecond. (A stop request needs no look: the walks see it themselves.)
constexpr std::uint32_t LinesBetweenLooks = 256;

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
    FEndedSignal = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FEndedSignal < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot make the drawing area's end signal");
    auto* Ended = new QSocketNotifier(FEndedSignal, QSocketNotifier::Read, this);
    connect(Ended, &QSocketNotifier::activated, this, &TPaintBox::DrawingEnded);
}

TPaintBox::~TPaintBox()
{
    // The drawing thread draws into this box's raster and looks at this box: it must be done
    // before either goes.
    FThread->Stop();
    FThread->Wait();
    ::close(FEndedSignal);
}

void TPaintBox::SetFrameInterval(int Milliseconds)
{
    FFrameInterval = Milliseconds;
}

void TPaintBox::StartDrawing(TDraw Draw)
{
    StopDrawing();
    WaitForDrawing();
    // The surface stands for what the area shows: the figure still there, or the ground. A
    // window squeezed below its panels' bevels leaves a layout size below zero: no area at all.
    const int Width = std::max(width(), 0), Height = std::max(height(), 0);
    const bool Keeps = FHasFigure && FSurface.Width() == Width && FSurface.Height() == Height;
    if (!Keeps)
        FSurface.Reset(Width, Height, TColorOf(palette().color(QPalette::Window)));
    FHasFigure = true;
    FDrawing = true;
    {
        // Until its first frame a drawing shows the figure before it, which a repaint in
        // between (a step of a held arrow asks for one) would otherwise blank out.
        const std::lock_guard Lock(FFrameLock);
        if (Keeps)
            FFrame.assign(FSurface.Bits(), FSurface.Bits() + static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
        FFrameShown = Keeps;
        FFrameFresh = false;
    }
    FFrameWanted.store(false, std::memory_order_relaxed);
    FSurface.SetProgressHook([this] { Look(); }, LinesBetweenLooks);
    FThread->Start(
        [this, Draw = std::move(Draw)](std::stop_token Stop) {
            FStopped = false;
            Draw(FSurface, Stop);
            // As the figures' own account of a drawing has it: stopped when asked to before the end.
            FStopped = Stop.stop_requested();
        },
                   [Signal = FEndedSignal] {
                       // On the drawing thread: the window ends the drawing in its own time. The
                       // count of an eventfd cannot overflow from one at a time, so this cannot fail.
                       const std::uint64_t One = 1;
                       [[maybe_unused]] const ssize_t Written = ::write(Signal, &One, sizeof One);
                   });
    if (FThread->WaitFor(std::chrono::milliseconds(FFrameInterval))) {
        EndDrawing();
        return;
    }
    // Longer than a frame: from now on the window shows it as it grows.
    setCursor(Qt::BusyCursor);
    FFrameWanted.store(true, std::memory_order_release);
    FFrameTimer.start(FFrameInterval);
}

// On the drawing thread, every few hundred lines.
void TPaintBox::Look()
{
    if (!FFrameWanted.load(std::memory_order_relaxed))
        return;
    FFrameWanted.store(false, std::memory_order_relaxed);
    const std::lock_guard Lock(FFrameLock);
    const std::size_t Count = static_cast<std::size_t>(FSurface.Width()) * static_cast<std::size_t>(FSurface.Height());
    FFrame.assign(FSurface.Bits(), FSurface.Bits() + Count);
    FFrameFresh = true;
}

void TPaintBox::NextFrame()
{
    {
        const std::lock_guard Lock(FFrameLock);
        if (FFrameFresh) {
            FFrameFresh = false;
            FFrameShown = true;
            update();
        }
    }
    FFrameWanted.store(true, std::memory_order_relaxed);
}

// A drawing has ended: the one running now, unless one who waited for it ended it already
// (and the one running now is another, or none).
void TPaintBox::DrawingEnded()
{
    std::uint64_t Count = 0;
    [[maybe_unused]] const ssize_t Read = ::read(FEndedSignal, &Count, sizeof Count);
    if (FDrawing && FThread->HasEnded())
        EndDrawing();
}

void TPaintBox::StopDrawing()
{
    if (FDrawing)
        FThread->Stop();
}

void TPaintBox::WaitForDrawing()
{
    if (!FDrawing)
        return;
    FThread->Wait();
    EndDrawing();
}

void TPaintBox::EndDrawing()
{
    FThread->Wait();
    FFrameTimer.stop();
    FSurface.SetProgressHook(nullptr, 1);
    FDrawing = false;
    {
        // A frame as large as the area is not kept for the next drawing.
        const std::lock_guard Lock(FFrameLock);
        std::vector<std::uint32_t>().swap(FFrame);
    }
    if (!FHasFigure)
        FSurface.Reset(0, 0, figures::clWhite);
    unsetCursor();
    update();
    if (FThread->Error())
        emit DrawingFailed(QString::fromStdString(*FThread->Error()));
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
    if (!FDrawing)
        FSurface.Reset(0, 0, figures::clWhite);
    update();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!FHasFigure || FSurface.Width() == 0 || FSurface.Height() == 0)
        return;
    QPainter Painter(this);
    if (!FDrawing) {
        Show(Painter, FSurface.Bits(), FSurface.Width(), FSurface.Height());
        return;
    }
    // The raster belongs to the drawing thread now. An area that showed no figure shows its
    // ground until the first frame.
    const std::lock_guard Lock(FFrameLock);
    if (FFrameShown && !FFrame.empty())
        Show(Painter, FFrame.data(), FSurface.Width(), FSurface.Height());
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
