#pragma once

#include "figures/Raster.h"

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

class QSocketNotifier;
class TDrawingThread;

// The drawing area of a figure page. A command draws into its raster; the area shows the
// raster from then on until it is next hidden or resized, when the figure is gone and the
// panel's ground shows through again, as it does at start.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    // What a command draws: on the raster, until done or until the token asks it to stop.
    using TDraw = std::function<void(figures::TRasterCanvas&, std::stop_token)>;

    // One command's drawing: Draw draws on the raster, which has the area's current size and
    // holds what the area shows, on a thread of its own. A drawing still running stops first.
    // One that ends within a frame is shown whole before this returns; a longer one shows a
    // copy of the raster once a frame as it grows, under the busy cursor, while the window
    // goes on with its events, and is shown whole once the thread says it has ended.
    void StartDrawing(TDraw Draw);
    // Asks the drawing to stop; the figure stays as far as it was drawn.
    void StopDrawing();
    // Until the drawing, if any, has ended and the whole of it is shown.
    void WaitForDrawing();
    bool IsDrawing() const { return FDrawing; }

    bool HasFigure() const { return FHasFigure; }
    // Whether the figure shown is one a stop cut short (Esc, say): its drawing was asked to
    // stop before it returned. A drawing that failed is not counted as stopped.
    bool IsStopped() const { return FHasFigure && !FDrawing && FStopped; }
    // What the area shows, once no drawing runs (a running one draws on it from its thread).
    const figures::TRasterCanvas& Surface() const { return FSurface; }
    // Forgets the figure, stopping its drawing; the panel's ground shows through again.
    void Erase();

    // How long a drawing runs before it is shown in between, and then the time between its
    // frames: tests make it 0 (every look shows), or long to keep drawings in the command.
    void SetFrameInterval(int Milliseconds);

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
    void Look();
    void NextFrame();
    void DrawingEnded();
    void EndDrawing();

    figures::TRasterCanvas FSurface{0, 0};
    std::unique_ptr<TDrawingThread> FThread;
    bool FHasFigure = false;
    bool FDrawing = false;
    // Written on the drawing thread as its drawing returns, read once it has been waited for.
    bool FStopped = false;
    // The drawing thread tells the window that a drawing has ended through an eventfd, which
    // the window's event loop watches: a call queued into Qt from the drawing thread would be
    // synchronised by Qt's own locks, which ThreadSanitizer cannot see.
    int FEndedSignal = -1;
    int FFrameInterval = 16;
    QTimer FFrameTimer;

    // The copy shown while a drawing runs, made on the drawing thread when asked for.
    std::mutex FFrameLock;
    std::vector<std::uint32_t> FFrame;  // guarded by FFrameLock
    bool FFrameFresh = false;           // guarded by FFrameLock
    bool FFrameShown = false;           // whether FFrame holds what the area shows
    std::atomic<bool> FFrameWanted = false;
};
