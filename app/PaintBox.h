#pragma once

#include "figures/Raster.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

class TDrawingThread;

// The drawing area of a figure page. A command draws into its raster; the area shows the
// raster from then on until it is next hidden or resized, when the figure is gone and the
// panel's ground shows through again, as it does at start.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);
    // Stops the drawing, if any, and joins the worker.
    ~TPaintBox() override;

    // What a command draws: on the raster, until done or until the token asks it to stop.
    using TDraw = std::function<void(figures::TRasterCanvas&, std::stop_token)>;

    // One command's drawing: Draw draws on the area's raster, at the area's current size and
    // holding what the area shows, on the area's worker thread. A drawing still running is
    // asked to stop, and this returns at once. The frame timer picks up the drawing's end and
    // shows it whole (within a millisecond during the drawing's first frame); one that runs
    // longer than a frame shows a copy of the raster once a frame as it grows, under the busy
    // cursor, while the window goes on with its events.
    void StartDrawing(TDraw Draw);
    // Asks the drawing to stop; the figure stays as far as it was drawn.
    void StopDrawing();
    // Until the drawing, if any, has ended and the whole of it is shown.
    void WaitForDrawing();
    // Takes the drawing's end if it comes within the drawing's first frame: what asks for the
    // figure that soon after the command (a key that was waiting behind it) finds a drawing
    // that short whole, as the first frame would show it. Later it waits for nothing.
    void TakeEnd();
    bool IsDrawing() const { return FDrawing; }

    bool HasFigure() const { return FHasFigure; }
    // Whether the figure shown is one a stop cut short (Esc, say): its drawing was asked to
    // stop before it returned. A drawing that failed is not counted as stopped.
    bool IsStopped() const { return FHasFigure && !FDrawing && FStopped; }
    // What the area shows, once no drawing runs (a running one draws on the worker's raster).
    const figures::TRasterCanvas& Surface() const { return FSurface; }
    // Forgets the figure, stopping its drawing; the panel's ground shows through again.
    void Erase();

    // How long a drawing runs before it is shown in between, and then the time between its
    // frames, which is also how soon its end is shown: tests make it 0 (every look shows), or
    // long so that only waiting for a drawing shows it.
    void SetFrameInterval(int Milliseconds);
    // Runs after every drawing, on the worker, with the drawing's token: a test holds its
    // drawings there, as drawings that end only when stopped.
    void SetDrawingTail(TDraw Tail);

signals:
    // A drawing ended with an error; the figure keeps what was drawn up to it.
    void DrawingFailed(const QString& Message);
    // A drawing has ended, done, stopped or failed, and the whole of it is shown.
    void Drawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void NextFrame();
    // Looks for the drawing's end every millisecond for the next frame interval.
    void LookForTheEnd();
    // Takes what the worker has published: true once the drawing has ended.
    bool TakeNews();
    void EndDrawing(figures::TRasterCanvas Picture, bool Stopped);

    figures::TRasterCanvas FSurface{0, 0};
    bool FHasFigure = false;
    bool FDrawing = false;
    // Whether the drawing that ended last was stopped.
    bool FStopped = false;
    // The size of the figure, also while its drawing runs.
    QSize FFigureSize;
    // When the drawing's first frame is due.
    std::chrono::steady_clock::time_point FFirstFrame;
    int FFrameInterval = 16;
    QTimer FFrameTimer;
    TDraw FTail;
    std::unique_ptr<TDrawingThread> FThread;
};
