#pragma once

#include "PaintBox.h"
#include "PictureFile.h"

#include "figures/Random.h"
#include "figures/Raster.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

// What the screen shows of a widget at this moment, read through its top-level window.
inline QImage ShownNow(QWidget* Widget)
{
    QWidget* Window = Widget->window();
    const QRect Area(Widget->mapTo(Window, QPoint(0, 0)), Widget->size());
    return Window->grab(Area).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the screen shows of a widget once every drawing in its window has ended.
inline QImage Shown(QWidget* Widget)
{
    for (TPaintBox* Box : Widget->window()->findChildren<TPaintBox*>())
        Box->WaitForDrawing();
    return ShownNow(Widget);
}

// Every drawing area in Window shows its drawings in between every Milliseconds.
inline void SetFrameIntervals(QWidget* Window, int Milliseconds)
{
    for (TPaintBox* Box : Window->findChildren<TPaintBox*>())
        Box->SetFrameInterval(Milliseconds);
}

// A picture of one colour.
inline QImage Filled(QSize Size, QColor Color)
{
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Color);
    return Image;
}

// What a drawing call gives on a fresh raster of the area's size.
inline QImage Expected(QSize Size, const std::function<void(figures::TRasterCanvas&, int, int)>& Draw)
{
    figures::TRasterCanvas Canvas(Size.width(), Size.height());
    Draw(Canvas, Size.width(), Size.height());
    return PictureOf(Canvas);
}

// Empty when the pictures are the same; otherwise where and how they first differ.
inline QString Difference(const QImage& Actual, const QImage& Wanted)
{
    if (Actual.size() != Wanted.size())
        return QStringLiteral("size %1x%2, wanted %3x%4")
            .arg(Actual.width()).arg(Actual.height()).arg(Wanted.width()).arg(Wanted.height());
    const QImage A = Actual.convertToFormat(QImage::Format_RGB32);
    const QImage W = Wanted.convertToFormat(QImage::Format_RGB32);
    int Count = 0;
    QString First;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            if (A.pixel(X, Y) != W.pixel(X, Y) && Count++ == 0)
                First = QStringLiteral("(%1, %2) is %3, wanted %4")
                            .arg(X).arg(Y).arg(A.pixel(X, Y), 8, 16).arg(W.pixel(X, Y), 8, 16);
    return Count == 0 ? QString() : QStringLiteral("%1 pixels differ; %2").arg(Count).arg(First);
}

// Actual first: when it is what a drawing area shows, every drawing has ended before Wanted
// is worked out with the process's random sequence and Sierpinski levels.
#define RF_COMPARE_PICTURES(Actual, Wanted)                              \
    do {                                                                 \
        const QImage ActualPicture = (Actual);                           \
        const QString Differs = Difference(ActualPicture, (Wanted));     \
        QVERIFY2(Differs.isEmpty(), qPrintable(Differs));                \
    } while (false)

// Where whole trees at these Ages leave the random sequence after a start.
inline std::uint32_t SeedAfterTrees(const QList<int>& Ages)
{
    figures::TRandom Sequence;
    for (const int Age : Ages)
        Sequence.Skip((std::uint64_t{1} << Age) - 2);
    return Sequence.Seed();
}
