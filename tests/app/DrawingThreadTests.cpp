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

// Lines that light one pixel, on and on, at least one: enough of them for the drawing to look
// at frames asked for, again and again.
template <class TDone>
void TinyLinesUntil(figures::TRasterCanvas& Canvas, const TDone& Done)
{
    do {
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(1, 0);
    } while (!Done());
}

void TinyLinesUntil(figures::TRasterCanvas& Canvas, const std::atomic<bool>& Release)
{
    TinyLinesUntil(Canvas, [&Release] { return Release.load(); });
}

// A drawing that draws a line across row 20, then runs until its token asks it to stop, and
// says that it was stopped.
struct TEndless {
    std::atomic<bool> Stopped = false;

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

int BlackPixels(const QImage& Picture)
{
    int Count = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Count += Picture.pixelColor(X, Y) == QColor(Qt::black);
    return Count;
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

    void AShortDrawingEndsInsideTheCommand()
    {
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
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::white));
        Release = true;
        QTRY_VERIFY(!FBox->IsDrawing());
        QCOMPARE(ShownNow(FBox).pixelColor(50, 40), QColor(Qt::black));
        QVERIFY(!FBox->testAttribute(Qt::WA_SetCursor));
    }

    void UntilItsFirstFrameADrawingShowsTheFigureBeforeIt()
    {
        FBox->StartDrawing(DrawCrossOn);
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
        QVERIFY(FBox->IsDrawing());
        FPanel.reset();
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
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Thread.Start(Draw, nullptr));
        Thread.Wait();
        Thread.Start(Draw, nullptr);
        Thread.Wait();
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
        QVERIFY(!Thread.WaitFor(std::chrono::milliseconds(10)));
        Thread.Stop();
        QVERIFY(Thread.WaitFor(std::chrono::seconds(60)));
        QVERIFY(Stopped);
        QVERIFY(Ended);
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

// The window's drawings stopped or overtaken part way.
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
        // Every drawing ends inside its command, unless a test says otherwise.
        OpenForm(HeldFrames);
    }

    void cleanup() { FForm.reset(); }

    // Each way a deep tree is overtaken before its end. The figure stays as far as it was
    // drawn (or goes with the page), and the random sequence is where the whole tree would
    // have left it: the next tree is the one a second press draws after a first one drawn
    // to its end.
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
        Replace(FForm->SpinEdit2, "22");
        // The command has returned; its tree is still growing.
        QVERIFY(FForm->Image2->IsDrawing());
        QList<int> Ages = {22};
        if (How == "Esc") {
            // Esc is the window's shortcut, taken while the window is the active one.
            FForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
            QTest::keyClick(FForm->SpinEdit2, Qt::Key_Escape);
            QTRY_VERIFY(!FForm->Image2->IsDrawing());
            const QImage Stopped = ShownNow(FForm->Image2);
            QVERIFY(FForm->Image2->HasFigure());
            QVERIFY(BlackPixels(Stopped) > 0);
            QVERIFY(Stopped != TreeAfterPresses(FForm->Image2->size(), SlowTree(22), Ages));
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
        if (How != "button" && How != "Age")
            QCOMPARE(FForm->TreeState().Random.Seed(), SeedAfterTrees(Ages));
        if (How == "Age") {
            Replace(FForm->SpinEdit2, "21");
            Ages << 21;
        } else {
            QTest::mouseClick(FForm->SpeedButton2, Qt::LeftButton);
            Ages << 22;
        }
        const QImage Last = Shown(FForm->Image2);
        QCOMPARE(FForm->TreeState().Random.Seed(), SeedAfterTrees(Ages));
        RF_COMPARE_PICTURES(Last, TreeAfterPresses(FForm->Image2->size(), SlowTree(22), Ages));
    }

    // The dragon's walk stopped part way leaves nothing behind that the next one would see.
    void AStoppedDragonLeavesTheNextOneWhole()
    {
        ClickPage(FForm->TabSheet3);
        const QImage Whole = Expected(FForm->Image3->size(), [](figures::TRasterCanvas& Canvas, int W, int H) {
            figures::RunDragon(Canvas, W, H, figures::DragonAgeMax);
        });
        SetFrameIntervals(FForm.get(), 0);
        Replace(FForm->SpinEdit6, QString::number(figures::DragonAgeMax));
        QVERIFY(FForm->Image3->IsDrawing());
        FForm->StopDrawing();
        QTRY_VERIFY(!FForm->Image3->IsDrawing());
        QVERIFY(ShownNow(FForm->Image3) != Whole);
        SetFrameIntervals(FForm.get(), 60 * 60 * 1000);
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
        // A tree that takes far longer than a frame: it grows beside the window.
        SetFrameIntervals(FForm.get(), 16);
        ShowPageOf(FForm->Image2);
        for (const auto& [Field, Text] : {std::pair{FForm->SpinEdit3, "359"}, std::pair{FForm->SpinEdit4, "1"},
                                           std::pair{FForm->SpinEdit5, "3"}, std::pair{FForm->SpinEdit7, "5"}})
            Field->SetText(Text);
        FForm->SpinEdit2->SetText("22");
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
