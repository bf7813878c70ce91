/*
 * Checks the paint box by starting drawings on it and comparing what it shows, pixel by pixel,
 * with pictures built here. The drawings run on a thread of their own and talk to the test through
 * atomics and a stop token. The frame interval decides how a test goes: with an hour StartDrawing
 * returns after a short drawing has ended, with 0 it returns while a long one still runs. Two
 * tests use the drawing thread alone, without a box.
 */
#include "Colors.h"
#include "Helpers.h"
#include "PaintBox.h"
#include "Panel.h"
#include "TestMain.h"

#include "DrawingThread.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// A white area with both diagonals. LineTo leaves its end point undrawn, so each line aims one
// step past the last row: at 200 by 150 they run from (0, 0) to (200, 150) and from (199, 0) to
// (-1, 150).
void Cross(figures::TCanvas& Canvas, int Width, int Height)
{
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(Width, Height);
    Canvas.MoveTo(Width - 1, 0);
    Canvas.LineTo(-1, Height);
}

// Cross in the form StartDrawing takes. It ignores the token, so it runs to its end even when
// asked to stop.
void DrawCrossOn(figures::TRasterCanvas& Canvas, std::stop_token)
{
    Cross(Canvas, Canvas.Width(), Canvas.Height());
}

// Lines that light one pixel, on and on, at least one: enough of them for the drawing to look
// at frames asked for, again and again.
template <class TDone>
void TinyLinesUntil(figures::TRasterCanvas& Canvas, const TDone& Done)
{
    // Only pixel (0, 0) is lit, since the end point (1, 0) is left out. Pictures expected from
    // such a drawing must have that pixel black.
    do {
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(1, 0);
    } while (!Done());
}

// Chosen over the template when an atomic is passed, as a plain function wins an equal match. The
// lambda it passes on goes to the template, so the call does not come back here.
void TinyLinesUntil(figures::TRasterCanvas& Canvas, const std::atomic<bool>& Release)
{
    TinyLinesUntil(Canvas, [&Release] { return Release.load(); });
}

// A drawing that draws a line across row 20, then runs until its token asks it to stop, and
// says that it was stopped.
struct TEndless {
    // Atomic, as the drawing thread sets it while the test's thread reads it.
    std::atomic<bool> Stopped = false;

    // The callable keeps only a pointer to this object, so the object must live until the drawing
    // has ended.
    TPaintBox::TDraw Draw()
    {
        return [this](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
            Canvas.MoveTo(0, 20);
            Canvas.LineTo(100, 20);
            TinyLinesUntil(Canvas, [&Stop] { return Stop.stop_requested(); });
            Stopped = true;
        };
    }
};

// A widget without a cursor of its own reports its parent's, so the attribute is asked too.
bool IsBusy(const QWidget* Widget)
{
    return Widget->testAttribute(Qt::WA_SetCursor) && Widget->cursor().shape() == Qt::BusyCursor;
}

}  // namespace

class TPaintBoxTests : public QObject {
    Q_OBJECT

private:
    // The panel owns the box, and FBox is only a view of it: once FPanel is reset, FBox must not
    // be used until init sets it again.
    std::unique_ptr<TPanel> FPanel;
    TPaintBox* FBox = nullptr;

    // Built for the size the box has at the call, so a test that resizes must wait for the new
    // size first.
    QImage CrossPicture() const { return Expected(FBox->size(), Cross); }

private slots:
    void init()
    {
        FPanel = std::make_unique<TPanel>();
        auto* Layout = new QVBoxLayout(FPanel.get());
        // One pixel on each side: a panel of 202 by 152 gives a box of 200 by 150, the size the
        // tests count on.
        Layout->setContentsMargins(1, 1, 1, 1);
        FBox = new TPaintBox(FPanel.get());
        Layout->addWidget(FBox);
        FPanel->resize(202, 152);
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        // Tests that need a drawing to end inside the command, or to outlast it, set their own
        // interval before they start it.
        FBox->SetFrameInterval(16);
    }

    void cleanup() { FPanel.reset(); }

    void ShowsThePanelsGroundAtStart()
    {
        QCOMPARE(FBox->size(), QSize(200, 150));
        RF_COMPARE_PICTURES(Shown(FBox), Filled(FBox->size(), ButtonFace()));
    }

    void ShowsWhatTheCommandDrew()
    {
        FBox->StartDrawing(DrawCrossOn);
        RF_COMPARE_PICTURES(Shown(FBox), CrossPicture());
    }

    void TheFigureStaysUntilTheAreaIsRepainted()
    {
        FBox->StartDrawing(DrawCrossOn);
        // A drawing that draws nothing leaves the figure on the screen.
        FBox->StartDrawing([](figures::TRasterCanvas&, std::stop_token) {});
        RF_COMPARE_PICTURES(Shown(FBox), CrossPicture());
    }

    void ANewFigureStartsFromWhatTheAreaShows()
    {
        FBox->StartDrawing([](figures::TRasterCanvas& Canvas, std::stop_token) {
            Canvas.MoveTo(0, 10);
            Canvas.LineTo(50, 10);
        });
        QImage Ground = Filled(FBox->size(), ButtonFace());
        // Columns 0 to 49: the line's end point at 50 keeps the ground.
        for (int X = 0; X < 50; ++X)
            Ground.setPixelColor(X, 10, Qt::black);
        RF_COMPARE_PICTURES(Shown(FBox), Ground);
    }

    void HidingErasesTheFigure()
    {
        FBox->StartDrawing(DrawCrossOn);
        FPanel->hide();
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        QVERIFY(!FBox->HasFigure());
        RF_COMPARE_PICTURES(Shown(FBox), Filled(FBox->size(), ButtonFace()));
    }

    void ResizingErasesTheFigure()
    {
        FBox->StartDrawing(DrawCrossOn);
        FPanel->resize(302, 252);
        // The layout passes the new size on with the window's events, so the test waits for it:
        // 302 by 252 less the margins.
        QTRY_COMPARE(FBox->size(), QSize(300, 250));
        QVERIFY(!FBox->HasFigure());
        RF_COMPARE_PICTURES(Shown(FBox), Filled(FBox->size(), ButtonFace()));
        FBox->StartDrawing(DrawCrossOn);
        RF_COMPARE_PICTURES(Shown(FBox), Expected(QSize(300, 250), Cross));
    }

    void AnErasedAreaHoldsNoBuffer_data()
    {
        QTest::addColumn<bool>("ByHiding");
        QTest::addColumn<bool>("WhileDrawing");
        QTest::newRow("hidden") << true << false;
        QTest::newRow("resized") << false << false;
        QTest::newRow("hidden while drawing") << true << true;
        QTest::newRow("resized while drawing") << false << true;
    }

    void AnErasedAreaHoldsNoBuffer()
    {
        QFETCH(bool, ByHiding);
        QFETCH(bool, WhileDrawing);
        TEndless Endless;
        if (WhileDrawing) {
            // With 0 the command returns at once with the drawing still running. The endless
            // drawing needs this, as it ends only when asked to.
            FBox->SetFrameInterval(0);
            FBox->StartDrawing(Endless.Draw());
            QVERIFY(FBox->IsDrawing());
        } else {
            FBox->StartDrawing(DrawCrossOn);
            // Capacity counts pixels: 200 * 150 = 30000.
            QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        }
        if (ByHiding) {
            FPanel->hide();
        } else {
            FPanel->resize(102, 52);
            QTRY_COMPARE(FBox->size(), QSize(100, 50));
        }
        // The figure is gone at once, even while its drawing has yet to stop; the buffer goes only
        // after that.
        QVERIFY(!FBox->HasFigure());
        // A drawing still running keeps its raster until it has stopped.
        QTRY_VERIFY(!FBox->IsDrawing());
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{0});
    }

    void ASmallDrawingAfterALargeOneHoldsOnlyWhatItNeeds()
    {
        // 3000 by 2000 is 6,000,000 pixels, against the 30,000 the second drawing needs. A buffer
        // merely reused would show in Capacity.
        FPanel->resize(3002, 2002);
        QTRY_COMPARE(FBox->size(), QSize(3000, 2000));
        FBox->StartDrawing(DrawCrossOn);
        FPanel->resize(202, 152);
        QTRY_COMPARE(FBox->size(), QSize(200, 150));
        FBox->StartDrawing(DrawCrossOn);
        // At the interval of 16 set in init the drawing may outlast the command, so the buffer is
        // looked at only after its end.
        FBox->WaitForDrawing();
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        RF_COMPARE_PICTURES(Shown(FBox), CrossPicture());
    }

    void AShortDrawingEndsInsideTheCommand()
    {
        // An hour in milliseconds, 3,600,000: no frame falls due before this drawing is done, so
        // the command waits it out and no busy cursor is set.
        FBox->SetFrameInterval(60 * 60 * 1000);
        FBox->StartDrawing(DrawCrossOn);
        QVERIFY(!FBox->IsDrawing());
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
        RF_COMPARE_PICTURES(ShownNow(FBox), CrossPicture());
    }

    void ALongDrawingShowsAsItGrowsWhileTheWindowGoesOn()
    {
        // Every frame asked for is shown.
        FBox->SetFrameInterval(0);
        std::atomic<bool> Release = false;
        FBox->StartDrawing([&Release](figures::TRasterCanvas& Canvas, std::stop_token) {
            Canvas.Brush.Color = figures::clWhite;
            Canvas.Rectangle(0, 0, Canvas.Width(), Canvas.Height());
            Canvas.MoveTo(0, 20);
            Canvas.LineTo(100, 20);
            TinyLinesUntil(Canvas, Release);
            Canvas.MoveTo(0, 40);
            Canvas.LineTo(100, 40);
        });
        // The command has returned with the drawing still running, and the window's events
        // go on: the first line shows, the second is not drawn yet.
        QVERIFY(FBox->IsDrawing());
        QVERIFY(IsBusy(FBox));
        QTRY_COMPARE(ShownNow(FBox).pixelColor(50, 20), QColor(Qt::black));
        // White comes from the rectangle, so the area is painted while the line at row 40 is not.
        // Column 50 lies inside both lines, which cover 0 to 99.
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::white));
        Release = true;
        QTRY_VERIFY(!FBox->IsDrawing());
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::black));
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
    }

    void UntilItsFirstFrameADrawingShowsTheFigureBeforeIt()
    {
        FBox->StartDrawing(DrawCrossOn);
        // Set only after the first drawing, which is to be whole before the second one starts over
        // it.
        FBox->SetFrameInterval(0);
        std::atomic<bool> Release = false;
        FBox->StartDrawing([&Release](figures::TRasterCanvas& Canvas, std::stop_token) {
            // No line yet, so no look and no frame.
            while (!Release)
                std::this_thread::yield();
            Canvas.MoveTo(0, 20);
            Canvas.LineTo(100, 20);
        });
        QVERIFY(FBox->IsDrawing());
        RF_COMPARE_PICTURES(ShownNow(FBox), CrossPicture());
        Release = true;
        FBox->WaitForDrawing();
        QCOMPARE(ShownNow(FBox).pixelColor(50, 20), QColor(Qt::black));
    }

    // Each way a drawing is overtaken: it stops at its next look and keeps what it drew.
    void ADrawingStops_data()
    {
        QTest::addColumn<QString>("How");
        QTest::newRow("asked to stop") << "stop";
        QTest::newRow("a new drawing") << "new drawing";
        QTest::newRow("hidden") << "hide";
        QTest::newRow("resized") << "resize";
    }
    void ADrawingStops()
    {
        QFETCH(QString, How);
        FBox->SetFrameInterval(0);
        TEndless Endless;
        FBox->StartDrawing(Endless.Draw());
        QVERIFY(FBox->IsDrawing());
        // What the endless drawing leaves: row 20 black from column 0 to 99 and the single pixel
        // of the tiny lines, on the panel's ground.
        QImage Wanted = Filled(FBox->size(), ButtonFace());
        for (int X = 0; X < 100; ++X)
            Wanted.setPixelColor(X, 20, Qt::black);
        Wanted.setPixelColor(0, 0, Qt::black);
        if (How == "stop") {
            FBox->StopDrawing();
        } else if (How == "new drawing") {
            FBox->StartDrawing([](figures::TRasterCanvas& Canvas, std::stop_token) {
                Canvas.MoveTo(0, 30);
                Canvas.LineTo(100, 30);
            });
            // The new drawing starts from what the stopped one left, so rows 20 and 30 both show.
            for (int X = 0; X < 100; ++X)
                Wanted.setPixelColor(X, 30, Qt::black);
        } else if (How == "hide") {
            FPanel->hide();
            Wanted = Filled(FBox->size(), ButtonFace());
        } else {
            FPanel->resize(302, 252);
            Wanted = Filled(QSize(300, 250), ButtonFace());
        }
        // The window finds out by itself, with no one waiting for it.
        QTRY_VERIFY(!FBox->IsDrawing());
        // Set after the loop, so the drawing left by its stop request and returned normally.
        QVERIFY(Endless.Stopped);
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
        // Needed after hiding, as only a shown panel can be compared; in the other rows it is
        // already up.
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        QTRY_COMPARE(FBox->size(), Wanted.size());
        RF_COMPARE_PICTURES(Shown(FBox), Wanted);
    }

    void TheAreaGoesWithADrawingRunning()
    {
        TEndless Endless;
        FBox->SetFrameInterval(0);
        FBox->StartDrawing(Endless.Draw());
        QVERIFY(FBox->IsDrawing());
        FPanel.reset();
        // Checked without waiting: destroying the box must stop the drawing and wait for its
        // thread, or the thread would go on using a box that is gone. cleanup then resets an empty
        // pointer.
        QVERIFY(Endless.Stopped);
    }

    void AFailedDrawingSaysWhy_data()
    {
        QTest::addColumn<int>("FrameInterval");
        QTest::newRow("inside the command") << 60 * 60 * 1000;
        QTest::newRow("after the command") << 0;
    }
    void AFailedDrawingSaysWhy()
    {
        QFETCH(int, FrameInterval);
        FBox->SetFrameInterval(FrameInterval);
        // Listening before the start, since in the first row the failure may come while
        // StartDrawing has not returned.
        QSignalSpy Failures(FBox, &TPaintBox::DrawingFailed);
        // With the interval of an hour Release is true from the start: one tiny line, then the
        // throw, all inside the command. With 0 it is false, and the drawing throws only after the
        // command has returned and Release is set below.
        std::atomic<bool> Release = FrameInterval != 0;
        FBox->StartDrawing([&Release](figures::TRasterCanvas& Canvas, std::stop_token) {
            Canvas.MoveTo(0, 10);
            Canvas.LineTo(50, 10);
            TinyLinesUntil(Canvas, Release);
            throw std::runtime_error("out of ink");
        });
        Release = true;
        QTRY_COMPARE(Failures.count(), 1);
        QCOMPARE(Failures[0][0].toString(), QString("out of ink"));
        QVERIFY(!FBox->IsDrawing());
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
        const QImage Picture = Shown(FBox);
        // A failed drawing keeps what it drew: row 10 is black, while row 11 is still the ground.
        QCOMPARE(Picture.pixelColor(25, 10), QColor(Qt::black));
        QCOMPARE(Picture.pixelColor(25, 11), ButtonFace());
    }

    // Starting over a drawing still running, or ended but not waited for, is refused; once
    // it has been waited for the thread takes the next one.
    void TheThreadStartsADrawingOnlyOnceTheOneBeforeIsWaitedFor()
    {
        TDrawingThread Thread;
        std::atomic<bool> Release = false, Ended = false;
        std::atomic<int> Runs = 0;
        const auto Draw = [&](std::stop_token) {
            while (!Release)
                std::this_thread::yield();
            ++Runs;
        };
        Thread.Start(Draw, [&] { Ended = true; });
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Thread.Start(Draw, nullptr));
        Release = true;
        QTRY_VERIFY(Ended);
        // The drawing has returned by now, yet a start is still refused until Wait has been
        // called.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Thread.Start(Draw, nullptr));
        Thread.Wait();
        Thread.Start(Draw, nullptr);
        Thread.Wait();
        // Two, for the first start and the one after Wait. The refused starts ran nothing.
        QCOMPARE(Runs.load(), 2);
        QVERIFY(!Thread.Error());
    }

    // The token the drawing is handed is the one Stop asks, and the end is told once it returned.
    void TheThreadHandsTheDrawingItsStopRequest()
    {
        TDrawingThread Thread;
        std::atomic<bool> Stopped = false, Ended = false;
        Thread.Start(
            [&](std::stop_token Stop) {
                while (!Stop.stop_requested())
                    std::this_thread::yield();
                Stopped = true;
            },
            [&] { Ended = Stopped.load(); });
        // Nothing has asked for a stop yet, so the drawing cannot end in these 10 ms and the wait
        // must report that it ran out.
        QVERIFY(!Thread.WaitFor(std::chrono::milliseconds(10)));
        Thread.Stop();
        // A minute is only an upper bound for a slow machine; the wait ends with the drawing.
        QVERIFY(Thread.WaitFor(std::chrono::seconds(60)));
        QVERIFY(Stopped);
        QVERIFY(Ended);
    }

    void AScaledScreenShowsWholePixelBlocks()
    {
        FBox->StartDrawing(DrawCrossOn);
        FBox->WaitForDrawing();
        // Twice the pixels at a ratio of 2, so the image is as large as the box in the box's own
        // units.
        QImage Scaled(FBox->size() * 2, QImage::Format_RGB32);
        Scaled.setDevicePixelRatio(2);
        // Red is in neither the figure nor the ground, so a pixel that render leaves out is found.
        Scaled.fill(Qt::red);
        FBox->render(&Scaled);
        const QImage Figure = CrossPicture();
        // The fast transformation does not blend: each pixel of the figure becomes a block of 2 by
        // 2 of the same colour.
        QImage Blocks = Figure.scaled(Figure.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Back to the ratio of Blocks, so that the two are compared pixel for pixel.
        Scaled.setDevicePixelRatio(1);
        RF_COMPARE_PICTURES(Scaled, Blocks);
    }
};

RF_TEST_MAIN(TPaintBoxTests)
#include "PaintBoxTests.moc"
