#pragma once

#include <QRect>

class QWidget;

// Frame, the window's outer rectangle, moved and if need be shrunk just enough to lie within
// Available; Frame itself when it already does.
QRect FittedFrame(const QRect& Frame, const QRect& Available);

// Keeps Window where it stands when its frame fits the available area of its screen (the
// screen less the desktop's panels); otherwise moves it, and shrinks it if need be, onto it.
// A window not shown yet is fitted again when a window manager puts its frame round it.
void FitToScreen(QWidget& Window);
