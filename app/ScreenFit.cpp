#include "ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How long after the window is shown a window manager may take to put its frame round it.
constexpr int FrameWaitMilliseconds = 3000;

void Fit(QWidget& Window)
{
    const QRect Frame = Window.frameGeometry();
    QScreen* Screen = QGuiApplication::screenAt(Frame.topLeft());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Fitted = FittedFrame(Frame, Screen->availableGeometry());
    if (Fitted == Frame)
        return;
    Window.resize(Window.size() - (Frame.size() - Fitted.size()));
    Window.move(Fitted.topLeft());
}

// A window manager frames the window only once it is shown, and moves it as it does: that
// first move with a frame fits the window once more, frame and all. Any later move is the
// user's own and is left alone.
class TFrameWatch : public QObject {
public:
    explicit TFrameWatch(QWidget& Window) : QObject(&Window), FWindow(Window) { Window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched != &FWindow)
            return false;
        if (Event->type() == QEvent::Show) {
            QTimer::singleShot(FrameWaitMilliseconds, this, &QObject::deleteLater);
        } else if (Event->type() == QEvent::Move && FWindow.isVisible() &&
                   FWindow.frameGeometry() != FWindow.geometry()) {
            FWindow.removeEventFilter(this);
            deleteLater();
            Fit(FWindow);
        }
        return false;
    }

private:
    QWidget& FWindow;
};

}  // namespace

QRect FittedFrame(const QRect& Frame, const QRect& Available)
{
    if (Available.isEmpty())
        return Frame;
    const int Width = std::min(Frame.width(), Available.width());
    const int Height = std::min(Frame.height(), Available.height());
    // Pushed back from the right and bottom edges first, so that a frame too large for the
    // area keeps its top-left corner on it.
    const int X = std::max(std::min(Frame.x(), Available.x() + Available.width() - Width), Available.x());
    const int Y = std::max(std::min(Frame.y(), Available.y() + Available.height() - Height), Available.y());
    return QRect(X, Y, Width, Height);
}

void FitToScreen(QWidget& Window)
{
    // The frame is not known before the window is shown: fitted now without it, and again
    // once it appears.
    Fit(Window);
    if (!Window.isVisible())
        new TFrameWatch(Window);
}
