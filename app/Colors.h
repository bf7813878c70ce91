#pragma once

#include "figures/Canvas.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// The desktop's button-face colour: the ground of the window at start, of the panels and of
// the About page's address labels.
inline QColor ButtonFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

// The figures' colours are 0x00BBGGRR values.
inline QColor QColorOf(figures::TColor Color)
{
    return QColor(static_cast<int>(Color & 0xFFu), static_cast<int>((Color >> 8) & 0xFFu),
                  static_cast<int>((Color >> 16) & 0xFFu));
}

inline figures::TColor TColorOf(const QColor& Color)
{
    const QRgb Rgb = Color.rgb();
    return static_cast<figures::TColor>(qRed(Rgb)) | static_cast<figures::TColor>(qGreen(Rgb)) << 8 |
           static_cast<figures::TColor>(qBlue(Rgb)) << 16;
}
