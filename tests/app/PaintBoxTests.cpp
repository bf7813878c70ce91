#include "Colors.h"
#include "Helpers.h"
#include "PaintBox.h"
#include "Panel.h"
#include "TestMain.h"

#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// Records what the busy cursor was each time the area was painted.
class TPaintWatch : public QObject {
public:
    int Paints = 0;
    int BusyPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            const QCursor* Cursor = QApplication::overrideCursor();
            if (Cursor && Cursor->shape() == Qt::WaitCursor)
                ++BusyPaints;
        }
        return false;
    }
};

void Cross(figures::TCanvas& Canvas, int Width, int Height)
{
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(Width, Height);
    Canvas.MoveTo(Width - 1, 0);
    Canvas.LineTo(-1, Height);
}

}  // namespace

class TPaintBoxTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TPanel> FPanel;
    TPaintBox* FBox = nullptr;

    void DrawCross()
    {
        TPaintBox::TFigure Figure(*FBox);
        Cross(Figure.Canvas(), Figure.Width(), Figure.Height());
    }

private slots:
    void init()
    {
        FPanel = std::make_unique<TPanel>();
        auto* Layout = new QVBoxLayout(FPanel.get());
        Layout->setContentsMargins(1, 1, 1, 1);
        FBox = new TPaintBox(FPanel.get());
        Layout->addWidget(FBox);
        FPanel->resize(202, 152);
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        TPaintBox::SetFrameInterval(16);
    }

    void cleanup() { FPanel.reset(); }

    void ShowsThePanelsGroundAtStart()
    {
        QCOMPARE(FBox->size(), QSize(200, 150));
        QCOMPARE(Shown(FBox), Filled(FBox->size(), ButtonFace()));
    }

    void ShowsWhatTheCommandDrew()
    {
        DrawCross();
        QCOMPARE(Shown(FBox), Expected(FBox->size(), Cross));
    }

    void TheFigureStaysUntilTheAreaIsRepainted()
    {
        DrawCross();
        {
            // A drawing that draws nothing leaves the figure on the screen.
            TPaintBox::TFigure Figure(*FBox);
        }
        QCOMPARE(Shown(FBox), Expected(FBox->size(), Cross));
    }

    void ANewFigureStartsFromWhatTheAreaShows()
    {
        {
            TPaintBox::TFigure Figure(*FBox);
            Figure.Canvas().MoveTo(0, 10);
            Figure.Canvas().LineTo(50, 10);
        }
        QImage Ground = Filled(FBox->size(), ButtonFace());
        for (int X = 0; X < 50; ++X)
            Ground.setPixelColor(X, 10, Qt::black);
        QCOMPARE(Shown(FBox), Ground);
    }

    void HidingErasesTheFigure()
    {
        DrawCross();
        FPanel->hide();
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        QVERIFY(!FBox->HasFigure());
        QCOMPARE(Shown(FBox), Filled(FBox->size(), ButtonFace()));
    }

    void ResizingErasesTheFigure()
    {
        DrawCross();
        FPanel->resize(302, 252);
        QTRY_COMPARE(FBox->size(), QSize(300, 250));
        QVERIFY(!FBox->HasFigure());
        QCOMPARE(Shown(FBox), Filled(FBox->size(), ButtonFace()));
        DrawCross();
        QCOMPARE(Shown(FBox), Expected(QSize(300, 250), Cross));
    }

    void AnErasedAreaHoldsNoBuffer_data()
    {
        QTest::addColumn<bool>("ByHiding");
        QTest::newRow("hidden") << true;
        QTest::newRow("resized") << false;
    }

    void AnErasedAreaHoldsNoBuffer()
    {
        QFETCH(bool, ByHiding);
        DrawCross();
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        if (ByHiding) {
            FPanel->hide();
        } else {
            FPanel->resize(102, 52);
            QTRY_COMPARE(FBox->size(), QSize(100, 50));
        }
        QVERIFY(!FBox->HasFigure());
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{0});
    }

    void ASmallDrawingAfterALargeOneHoldsOnlyWhatItNeeds()
    {
        FPanel->resize(3002, 2002);
        QTRY_COMPARE(FBox->size(), QSize(3000, 2000));
        DrawCross();
        FPanel->resize(202, 152);
        QTRY_COMPARE(FBox->size(), QSize(200, 150));
        DrawCross();
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        QCOMPARE(Shown(FBox), Expected(FBox->size(), Cross));
    }

    // Enough lines for the area to look at the clock at least once; they light one pixel.
    static void ManyTinyLines(figures::TCanvas& Canvas)
    {
        for (int I = 0; I < 10000; ++I) {
            Canvas.MoveTo(0, 0);
            Canvas.LineTo(1, 0);
        }
    }

    void ALongDrawingShowsAsItGrowsUnderTheBusyCursor()
    {
        // Every look at the clock finds a frame's worth of work done.
        TPaintBox::SetFrameInterval(0);
        TPaintWatch Watch;
        FBox->installEventFilter(&Watch);
        QImage HalfWay;
        {
            TPaintBox::TFigure Figure(*FBox);
            Figure.Canvas().Rectangle(0, 0, Figure.Width(), Figure.Height());
            Figure.Canvas().MoveTo(0, 20);
            Figure.Canvas().LineTo(100, 20);
            ManyTinyLines(Figure.Canvas());
            QVERIFY(Watch.Paints > 0);
            HalfWay = Shown(FBox);
            Figure.Canvas().MoveTo(0, 40);
            Figure.Canvas().LineTo(100, 40);
        }
        FBox->removeEventFilter(&Watch);
        QCOMPARE(HalfWay.pixelColor(50, 20), QColor(Qt::black));
        QCOMPARE(HalfWay.pixelColor(50, 40), QColor(Qt::white));
        QCOMPARE(Watch.BusyPaints, Watch.Paints);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void AShortDrawingLeavesTheCursorAlone()
    {
        TPaintBox::SetFrameInterval(60 * 60 * 1000);
        TPaintWatch Watch;
        FBox->installEventFilter(&Watch);
        DrawCross();
        FBox->removeEventFilter(&Watch);
        QCOMPARE(Watch.Paints, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void AFailedDrawingGivesTheCursorBack()
    {
        TPaintBox::SetFrameInterval(0);
        try {
            TPaintBox::TFigure Figure(*FBox);
            ManyTinyLines(Figure.Canvas());
            QVERIFY(QApplication::overrideCursor() != nullptr);
            throw std::runtime_error("stop");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void AScaledScreenShowsWholePixelBlocks()
    {
        DrawCross();
        QImage Scaled(FBox->size() * 2, QImage::Format_RGB32);
        Scaled.setDevicePixelRatio(2);
        Scaled.fill(Qt::red);
        FBox->render(&Scaled);
        const QImage Figure = Expected(FBox->size(), Cross);
        QImage Blocks = Figure.scaled(Figure.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        Scaled.setDevicePixelRatio(1);
        QCOMPARE(Scaled, Blocks);
    }
};

RF_TEST_MAIN(TPaintBoxTests)
#include "PaintBoxTests.moc"
