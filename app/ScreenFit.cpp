#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    // Before the window is shown its frame is not known: the window system adds it later.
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
