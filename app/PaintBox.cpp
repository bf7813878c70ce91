#include "PaintBox.h"

#include "Colors.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>

namespace {

int FrameInterval = 16;

}  // namespace

// The raster with a look at the clock every few thousand lines: a long drawing shows what it
// has so far once a frame has passed, as a screen canvas would, and puts up the busy cursor
// the first time. Looking at the clock on every line would cost as much as drawing it.
class TPaintBox::TSurface : public figures::TRasterCanvas {
public:
    explicit TSurface(TPaintBox& Box) : TRasterCanvas(0, 0), FBox(Box) {}

    void Start()
    {
        FClock.start();
        SetProgressHook([this] { Progress(); }, LinesBetweenLooks);
    }

    void Stop()
    {
        SetProgressHook(nullptr, 1);
        if (FBusy) {
            QApplication::restoreOverrideCursor();
            FBusy = false;
        }
    }

private:
    static constexpr std::uint32_t LinesBetweenLooks = 4096;

    void Progress()
    {
        if (FClock.elapsed() < FrameInterval)
            return;
        if (!FBusy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            FBusy = true;
        }
        FBox.repaint();
        FClock.restart();
    }

    TPaintBox& FBox;
    QElapsedTimer FClock;
    bool FBusy = false;
};

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FSurface(std::make_unique<TSurface>(*this))
{
}

TPaintBox::~TPaintBox() = default;

const figures::TRasterCanvas& TPaintBox::Surface() const
{
    return *FSurface;
}

void TPaintBox::Erase()
{
    if (!FHasFigure)
        return;
    FHasFigure = false;
    // The ground needs no pixels of its own: the buffer goes back until the next drawing.
    FSurface->Reset(0, 0, figures::clWhite);
    update();
}

void TPaintBox::SetFrameInterval(int Milliseconds)
{
    FrameInterval = Milliseconds;
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!FHasFigure || FSurface->Width() == 0 || FSurface->Height() == 0)
        return;
    const QImage Image(reinterpret_cast<const uchar*>(FSurface->Bits()), FSurface->Width(), FSurface->Height(),
                       static_cast<qsizetype>(FSurface->Width()) * 4, QImage::Format_RGB32);
    QPainter Painter(this);
    // On a screen scaled by a whole factor every pixel of the figure becomes a block of
    // screen pixels: lines stay crisp. At a fractional factor the blocks would be one or two
    // screen pixels wide by turns, and lines would look uneven: there the figure is smoothed.
    const qreal Ratio = devicePixelRatioF();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, Ratio != std::floor(Ratio));
    Painter.drawImage(QRect(0, 0, FSurface->Width(), FSurface->Height()), Image);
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

TPaintBox::TFigure::TFigure(TPaintBox& Box) : FBox(Box)
{
    TSurface& Surface = *FBox.FSurface;
    // The surface stands for what the area shows: the figure still there, or the ground. A
    // window squeezed below its panels' bevels leaves a layout size below zero: no area at all.
    const int Width = std::max(FBox.width(), 0), Height = std::max(FBox.height(), 0);
    if (!FBox.FHasFigure || Surface.Width() != Width || Surface.Height() != Height)
        Surface.Reset(Width, Height, TColorOf(FBox.palette().color(QPalette::Window)));
    FBox.FHasFigure = true;
    Surface.Start();
}

TPaintBox::TFigure::~TFigure()
{
    FBox.FSurface->Stop();
    FBox.update();
}

figures::TRasterCanvas& TPaintBox::TFigure::Canvas()
{
    return *FBox.FSurface;
}

std::int32_t TPaintBox::TFigure::Width() const
{
    return FBox.FSurface->Width();
}

std::int32_t TPaintBox::TFigure::Height() const
{
    return FBox.FSurface->Height();
}
