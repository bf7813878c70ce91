// Drawing on the thread beside the window, and stopping it part way: the paint box's own
// drawings, and the window's trees and dragons stopped or overtaken before their end. These
// are the tests `make test-thread` runs under ThreadSanitizer.

#include "Answering.h"
#include "Colors.h"
#include "FormFixture.h"
#include "AreaFixture.h"
#include "Helpers.h"
#include "PaintBox.h"
#include "Panel.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"

#include "DrawingThread.h"
#include "Endless.h"

#include "figures/Dragon.h"
#include "figures/Tree.h"

#include <QClipboard>
#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

void Cross(figures::TCanvas& Canvas, int Width, int Height)
{
    Canvas.Brush.Color = figures::clWhite;
    Canvas.Rectangle(0, 0, Width, Height);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(Width, Height);
    Canvas.MoveTo(Width - 1, 0);
    Canvas.LineTo(-1, Height);
}

void DrawCrossOn(figures::TRasterCanvas& Canvas, std::stop_token)
{
    Cross(Canvas, Canvas.Width(), Canvas.Height());
}

// A job that goes on from the raster the one before left.
TDrawingThread::TJob JobOf(TDrawingThread::TDraw Draw)
{
    return {std::move(Draw), TDrawingThread::TStart::Continued, std::nullopt};
}

bool IsBusy(const QWidget* Widget)
{
    return Widget->testAttribute(Qt::WA_SetCursor) && Widget->cursor().shape() == Qt::BusyCursor;
}

// The slowest fields found for deep trees: a whole tree folded into one small patch.
figures::TTreeFields SlowTree(std::int32_t Age)
{
    return figures::TTreeFields{Age, 359, 1, 3, 5};
}

// The tree the page shows after a start and presses at these Ages, the other fields as given:
// the earlier presses only move the random sequence on.
QImage TreeAfterPresses(QSize Size, figures::TTreeFields Fields, const QList<int>& Ages)
{
    figures::TTreeState State;
    for (qsizetype I = 0; I + 1 < Ages.size(); ++I) {
        Fields.Age = Ages[I];
        figures::TRasterCanvas Scratch(0, 0);
        figures::RunTree(Scratch, 0, 0, Fields, State);
    }
    Fields.Age = Ages.back();
    figures::TRasterCanvas Canvas(Size.width(), Size.height());
    figures::RunTree(Canvas, Size.width(), Size.height(), Fields, State);
    return PictureOf(Canvas);
}

}  // namespace

class TPaintBoxTests : public QObject, protected TAreaFixture {
    Q_OBJECT

private:
    QImage CrossPicture() const { return Expected(FBox->size(), Cross); }

private slots:
    void init()
    {
        OpenArea();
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
        FBox->WaitForDrawing();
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
            FBox->SetFrameInterval(0);
            FBox->StartDrawing(Endless.Draw());
            QVERIFY(FBox->IsDrawing());
        } else {
            FBox->StartDrawing(DrawCrossOn);
            FBox->WaitForDrawing();
            QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        }
        if (ByHiding) {
            FPanel->hide();
        } else {
            FPanel->resize(102, 52);
            QTRY_COMPARE(FBox->size(), QSize(100, 50));
        }
        QVERIFY(!FBox->HasFigure());
        // A drawing still running keeps its raster until it has stopped.
        QTRY_VERIFY(!FBox->IsDrawing());
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{0});
    }

    void ASmallDrawingAfterALargeOneHoldsOnlyWhatItNeeds()
    {
        FPanel->resize(3002, 2002);
        QTRY_COMPARE(FBox->size(), QSize(3000, 2000));
        FBox->StartDrawing(DrawCrossOn);
        FPanel->resize(202, 152);
        QTRY_COMPARE(FBox->size(), QSize(200, 150));
        FBox->StartDrawing(DrawCrossOn);
        FBox->WaitForDrawing();
        QCOMPARE(FBox->Surface().Capacity(), std::size_t{200 * 150});
        RF_COMPARE_PICTURES(Shown(FBox), CrossPicture());
    }

    // The command returns at once; at the first frame the timer finds a drawing that took
    // less ended, and shows it whole, never under the busy cursor.
    void AShortDrawingIsShownWholeAtTheFirstFrame()
    {
        // A frame far longer than the cross takes, under any sanitizer.
        FBox->SetFrameInterval(200);
        FBox->StartDrawing(DrawCrossOn);
        QVERIFY(FBox->IsDrawing());
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
        QTRY_VERIFY(!FBox->IsDrawing());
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
        QTRY_VERIFY(IsBusy(FBox));
        QTRY_COMPARE(ShownNow(FBox).pixelColor(50, 20), QColor(Qt::black));
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::white));
        Release = true;
        QTRY_VERIFY(!FBox->IsDrawing());
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::black));
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
    }

    void UntilItsFirstFrameADrawingShowsTheFigureBeforeIt()
    {
        FBox->StartDrawing(DrawCrossOn);
        FBox->WaitForDrawing();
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
        // A drawing posted over one the worker has not begun yet takes its place.
        QTRY_VERIFY(Endless.Started);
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
        QVERIFY(Endless.Stopped);
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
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
        QTRY_VERIFY(Endless.Started);
        FPanel.reset();
        QVERIFY(Endless.Stopped);
    }

    void AFailedDrawingSaysWhy_data()
    {
        QTest::addColumn<int>("FrameInterval");
        QTest::newRow("at the first frame") << 200;
        QTest::newRow("after frames") << 0;
    }
    void AFailedDrawingSaysWhy()
    {
        QFETCH(int, FrameInterval);
        FBox->SetFrameInterval(FrameInterval);
        QSignalSpy Failures(FBox, &TPaintBox::DrawingFailed);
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
        QCOMPARE(Picture.pixelColor(25, 10), QColor(Qt::black));
        QCOMPARE(Picture.pixelColor(25, 11), ButtonFace());
    }

    // One thread runs every job posted, for the worker's whole life.
    void TheWorkerIsOneThreadForAllItsJobs()
    {
        TDrawingThread Worker;
        std::vector<std::thread::id> Threads(3);
        for (std::thread::id& Thread : Threads) {
            Worker.Post(JobOf([&Thread](figures::TRasterCanvas&, std::stop_token) { Thread = std::this_thread::get_id(); }));
            Worker.WaitForEnd();
            QVERIFY(Worker.TakeNews().Ended);
        }
        QVERIFY(Threads[0] != std::this_thread::get_id());
        QVERIFY(Threads[1] == Threads[0] && Threads[2] == Threads[0]);
    }

    // Posting asks the job running to stop through its token; a job posted over one still
    // waiting takes its place, and the one overtaken leaves its raster to the one after. Of an
    // overtaken job only the error is told.
    void APostOvertakesTheJobsBefore()
    {
        TDrawingThread Worker;
        std::atomic<bool> Release = false, FirstStopped = false;
        std::atomic<int> Runs = 0;
        TDrawingThread::TJob First{[&](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
                                       ++Runs;
                                       Canvas.MoveTo(0, 1);
                                       Canvas.LineTo(10, 1);
                                       while (!Release)
                                           std::this_thread::yield();
                                       FirstStopped = Stop.stop_requested();
                                       throw std::runtime_error("out of ink");
                                   },
                                   TDrawingThread::TStart::Fresh, figures::TRasterCanvas(20, 10)};
        Worker.Post(std::move(First));
        QTRY_COMPARE(Runs.load(), 1);
        const auto Line = [&Runs](int Y) {
            return [&Runs, Y](figures::TRasterCanvas& Canvas, std::stop_token) {
                Runs += 10;
                Canvas.MoveTo(0, Y);
                Canvas.LineTo(10, Y);
            };
        };
        Worker.Post(JobOf(Line(2)));
        Worker.Post(JobOf(Line(3)));
        Release = true;
        Worker.WaitForEnd();
        const TDrawingThread::TNews News = Worker.TakeNews();
        QVERIFY(FirstStopped);
        QCOMPARE(Runs.load(), 11);
        QCOMPARE(News.Errors, std::vector<std::string>{"out of ink"});
        QVERIFY(News.Ended);
        const figures::TRasterCanvas& Raster = *News.Ended;
        QCOMPARE(Raster.Width(), 20);
        QCOMPARE(Raster.Pixel(5, 1), figures::BlackPixel);
        QCOMPARE(Raster.Pixel(5, 2), figures::PixelOf(figures::clWhite));
        QCOMPARE(Raster.Pixel(5, 3), figures::BlackPixel);
        QVERIFY(!Worker.TakeNews().Ended);
    }

    // The token a job is handed is the one Stop asks, also of a job still waiting.
    void StopReachesTheJobThroughItsToken()
    {
        TDrawingThread Worker;
        std::atomic<bool> Stopped = false;
        Worker.Post(JobOf([&Stopped](figures::TRasterCanvas&, std::stop_token Stop) {
            while (!Stop.stop_requested())
                std::this_thread::yield();
            Stopped = true;
        }));
        Worker.Stop();
        Worker.WaitForEnd();
        QVERIFY(Stopped);
        QVERIFY(Worker.TakeNews().Ended);
    }

    void AScaledScreenShowsWholePixelBlocks()
    {
        FBox->StartDrawing(DrawCrossOn);
        FBox->WaitForDrawing();
        QImage Scaled(FBox->size() * 2, QImage::Format_RGB32);
        Scaled.setDevicePixelRatio(2);
        Scaled.fill(Qt::red);
        FBox->render(&Scaled);
        const QImage Figure = CrossPicture();
        QImage Blocks = Figure.scaled(Figure.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        Scaled.setDevicePixelRatio(1);
        RF_COMPARE_PICTURES(Scaled, Blocks);
    }
};

// The window's drawings stopped or overtaken before their end. A drawing that must still be
// running when a test acts is held at its end by an endless tail, however fast the figure.
class TStoppedDrawingTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    void EnterSlowTreeFields()
    {
        Replace(FForm->SpinEdit3, "359");
        Replace(FForm->SpinEdit4, "1");
        Replace(FForm->SpinEdit5, "3");
        Replace(FForm->SpinEdit7, "5");
    }

private slots:
    void init()
    {
        // No drawing is shown before it has ended, unless a test says otherwise.
        OpenForm(HeldFrames);
    }

    void cleanup() { FForm.reset(); }

    // Each way a tree still drawing is overtaken. The figure stays as far as it was drawn (or
    // goes with the page), and the random sequence is where the whole tree would have left
    // it: the next tree is the one a second press draws after a first one drawn to its end.
    void AStoppedTreeLeavesTheSequenceAsTheWholeTreeWould_data()
    {
        QTest::addColumn<QString>("How");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("the button again") << "button";
        QTest::newRow("Age changed") << "Age";
        QTest::newRow("another page") << "page";
        QTest::newRow("resized") << "resize";
        QTest::newRow("closed") << "close";
    }
    void AStoppedTreeLeavesTheSequenceAsTheWholeTreeWould()
    {
        QFETCH(QString, How);
        SetFrameIntervals(FForm.get(), 16);
        EnterSlowTreeFields();
        TEndless Endless;
        FForm->Image2->SetDrawingTail(Endless.Draw());
        Replace(FForm->SpinEdit2, "12");
        // The command has returned; its drawing goes on.
        QVERIFY(FForm->Image2->IsDrawing());
        QTRY_VERIFY(Endless.Started);
        FForm->Image2->SetDrawingTail(nullptr);
        QList<int> Ages = {12};
        if (How == "Esc") {
            // Esc is the window's shortcut, taken while the window is the active one.
            FForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
            QTest::keyClick(FForm->SpinEdit2, Qt::Key_Escape);
            QTRY_VERIFY(!FForm->Image2->IsDrawing());
            const QImage Stopped = ShownNow(FForm->Image2);
            QVERIFY(FForm->Image2->HasFigure());
            QCOMPARE(Stopped.pixelColor(50, 20), QColor(Qt::black));
            // Nothing more is drawn.
            QTest::qWait(100);
            RF_COMPARE_PICTURES(ShownNow(FForm->Image2), Stopped);
        } else if (How == "page") {
            ClickPage(FForm->TabSheet1);
            QTRY_VERIFY(!FForm->Image2->IsDrawing());
            ClickPage(FForm->TabSheet2);
        } else if (How == "resize") {
            FForm->resize(800, 600);
            QTRY_VERIFY(!FForm->Image2->IsDrawing());
        } else if (How == "close") {
            FForm->close();
            QTRY_VERIFY(!FForm->Image2->IsDrawing());
            FForm->show();
            QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        }
        // The sequence moved on with the command, before its drawing ended.
        QCOMPARE(FForm->TreeState().Random.Seed(), SeedAfterTrees(Ages));
        if (How == "Age") {
            Replace(FForm->SpinEdit2, "11");
            Ages << 11;
        } else {
            QTest::mouseClick(FForm->SpeedButton2, Qt::LeftButton);
            Ages << 12;
        }
        QCOMPARE(FForm->TreeState().Random.Seed(), SeedAfterTrees(Ages));
        const QImage Last = Shown(FForm->Image2);
        QVERIFY(Endless.Stopped);
        RF_COMPARE_PICTURES(Last, TreeAfterPresses(FForm->Image2->size(), SlowTree(12), Ages));
    }

    // A dragon stopped before its end leaves nothing behind that the next one would see.
    void AStoppedDragonLeavesTheNextOneWhole()
    {
        ClickPage(FForm->TabSheet3);
        const QImage Whole = Expected(FForm->Image3->size(), [](figures::TRasterCanvas& Canvas, int W, int H) {
            figures::RunDragon(Canvas, W, H, 16);
        });
        SetFrameIntervals(FForm.get(), 0);
        TEndless Endless;
        FForm->Image3->SetDrawingTail(Endless.Draw());
        Replace(FForm->SpinEdit6, "16");
        QVERIFY(FForm->Image3->IsDrawing());
        FForm->Image3->SetDrawingTail(nullptr);
        FForm->StopDrawing();
        QTRY_VERIFY(!FForm->Image3->IsDrawing());
        SetFrameIntervals(FForm.get(), HeldFrames);
        QTest::mouseClick(FForm->SpeedButton3, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image3), Whole);
    }

    // Steps that come faster than their trees are drawn, as from a held arrow: each one
    // overtakes the one before, and the last is drawn whole with the random sequence moved
    // on by every step before it.
    void QuickStepsOvertakeEachOtherAndTheLastIsDrawnWhole()
    {
        SetFrameIntervals(FForm.get(), 16);
        EnterSlowTreeFields();
        Replace(FForm->SpinEdit2, "16");
        QList<int> Ages = {16};
        for (int Age = 17; Age <= 22; ++Age) {
            QTest::keyClick(FForm->SpinEdit2, Qt::Key_Up);
            Ages << Age;
        }
        QCOMPARE(FForm->SpinEdit2->Value(), 22);
        const QImage Last = Shown(FForm->Image2);
        QCOMPARE(FForm->TreeState().Random.Seed(), SeedAfterTrees(Ages));
        RF_COMPARE_PICTURES(Last, TreeAfterPresses(FForm->Image2->size(), SlowTree(22), Ages));
    }

    void AFigureStillBeingDrawnIsOfferedOnlyOnceItHasEnded()
    {
        // A tree that grows beside the window until it is stopped.
        SetFrameIntervals(FForm.get(), 16);
        ShowPageOf(FForm->Image2);
        TEndless Endless;
        FForm->Image2->SetDrawingTail(Endless.Draw());
        FForm->SpinEdit2->SetText("12");
        QVERIFY(FForm->Image2->IsDrawing());
        const QList<TEntrySeen> While = MenuOf(FForm->Image2);
        QCOMPARE(While.size(), 4);
        QVERIFY(!While[1].Enabled && !While[2].Enabled && !While[3].Enabled);
        QApplication::clipboard()->setText("before");
        Activate();
        QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::clipboard()->image().isNull());
        // Stopped, the tree is there to keep as far as it was drawn.
        QTest::keyClick(FForm.get(), Qt::Key_Escape);
        QTRY_VERIFY(!FForm->Image2->IsDrawing());
        const QList<TEntrySeen> After = MenuOf(FForm->Image2);
        QVERIFY(After[1].Enabled && After[2].Enabled && After[3].Enabled);
        Activate();
        QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        RF_COMPARE_PICTURES(QApplication::clipboard()->image(), PictureOf(FForm->Image2->Surface()));
    }
};

RF_TEST_MAIN(TPaintBoxTests, TStoppedDrawingTests)
#include "DrawingThreadTests.moc"
