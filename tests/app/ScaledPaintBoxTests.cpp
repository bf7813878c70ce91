// Run on a screen scaled by QT_SCALE_FACTOR (ctest runs it at 2 and at 1.5).
#include "AreaFixture.h"
#include "Helpers.h"
#include "PaintBox.h"
#include "TestMain.h"


#include <cmath>
#include <memory>

// Checks how the box's drawing appears on a scaled screen. The device pixel ratio decides which
// test runs: at 2 the sharp-block test runs and the smoothing test skips, at 1.5 the reverse, and
// at 1 both skip.
class TScaledPaintBoxTests : public QObject, protected TAreaFixture {
    Q_OBJECT

private:
    // One-pixel lines, steep and flat, in black on white.
    static void Lines(figures::TCanvas& Canvas, int Width, int Height)
    {
        Canvas.Brush.Color = figures::clWhite;
        Canvas.Rectangle(0, 0, Width, Height);
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(Width, Height / 3);
        Canvas.MoveTo(Width / 2, 0);
        Canvas.LineTo(Width / 3, Height);
    }

    QImage Drawn()
    {
        // The drawing has to be waited for before the grab, or the image could show an unfinished
        // state. The stop token is ignored because the drawing is only a few calls.
        FBox->StartDrawing([](figures::TRasterCanvas& Canvas, std::stop_token) { Lines(Canvas, Canvas.Width(), Canvas.Height()); });
        FBox->WaitForDrawing();
        return FBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init()
    {
        OpenArea();
    }

    void cleanup() { FPanel.reset(); }

    void AWholeFactorShowsEveryPixelAsASharpBlock()
    {
        const qreal Ratio = FBox->devicePixelRatioF();
        if (Ratio != std::floor(Ratio) || Ratio < 2)
            QSKIP("the screen is not scaled by a whole factor above 1");
        const int Factor = static_cast<int>(Ratio);
        // The reference is drawn at the unscaled size by the same Lines function, then enlarged
        // without interpolation, so at factor 2 each pixel becomes a 2 by 2 block.
        const QImage Wanted = Expected(FBox->size(), Lines);
        RF_COMPARE_PICTURES(Drawn(), Wanted.scaled(Wanted.size() * Factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void AFractionalFactorSmoothsTheLines()
    {
        const qreal Ratio = FBox->devicePixelRatioF();
        if (Ratio == std::floor(Ratio))
            QSKIP("the screen is scaled by a whole factor");
        const QImage Shown = Drawn();
        // The grab is in device pixels, and toSize rounds: a side of 101 at 1.5 gives 151.5, hence
        // 152.
        QCOMPARE(Shown.size(), (QSizeF(FBox->size()) * Ratio).toSize());
        // Blocks alone would show black and white only; a smoothed line shades its edges.
        int Shades = 0;
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X) {
                // The alpha byte is masked off, otherwise opaque black would read as 0xFF000000
                // and count as a shade.
                const QRgb Pixel = Shown.pixel(X, Y) & 0xFFFFFFu;
                Shades += Pixel != 0 && Pixel != 0xFFFFFFu;
            }
        QVERIFY2(Shades > 100, qPrintable(QString("%1 shaded pixels").arg(Shades)));
    }
};

RF_TEST_MAIN(TScaledPaintBoxTests)
#include "ScaledPaintBoxTests.moc"
