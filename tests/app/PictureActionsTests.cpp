/*
 * Checks what a user can do with a drawn figure: copy it, save it as pixels or as lines, and print
 * it, by key, by menu and by direct calls to the area's TPictureActions. A test mostly draws a
 * tree, acts on it while a helper answers the dialogs or error boxes that come up, and then
 * compares files, clipboard and area. Many also compare the seed of the page's random sequence
 * before and after, as these actions must not move it on. Tests about a drawing still running use
 * a tree held at its end until it is stopped.
 */
#include "Answering.h"
#include "Endless.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "PdfPaths.h"
#include "PictureActions.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"
#include "VectorFile.h"
#include "WorkAside.h"

#include "figures/Tree.h"
#include "figures/Vector.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Hidden entries count too, so a temporary file left by a failed save or print shows up when
// listings before and after are compared.
QStringList Listing(const QString& Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Each test has a new form, while the folder is one for the whole object. Files of earlier tests
// and rows may therefore lie in it, and tests compare listings instead of expecting it empty.
class TPictureActionsTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    QTemporaryDir FFolder;

    // Each area has its actions object as a child, found by type; the area asked decides whose
    // picture is saved or printed.
    TPictureActions* Actions(TPaintBox* Box) const { return Box->findChild<TPictureActions*>(); }

    TPaintBox* Area(const QString& Name) const { return FForm->findChild<TPaintBox*>(Name); }

    // RND is set before the Age because setting the Age draws: the other way round the tree would
    // be drawn with the RND from before. The other fields keep 25, 25 and 120, which names and
    // requests below count on.
    void DrawTree()
    {
        ShowPageOf(FForm->Image2);
        FForm->SpinEdit5->SetText("10");
        FForm->SpinEdit2->SetText("12");
        FForm->Image2->WaitForDrawing();
        QVERIFY(FForm->Image2->HasFigure());
    }

    // A tree started that is still drawing until it is stopped, however fast the walk: its
    // drawing is held at its end. The trees after it are drawn as ever.
    void StartHeldTree()
    {
        // init holds frames back until a drawing has ended, and this one does not end by itself,
        // so it needs a real interval for the command to return.
        SetFrameIntervals(FForm.get(), 16);
        ShowPageOf(FForm->Image2);
        // The tail must be in place before the Age is set, as that starts the drawing. RND stays 0
        // here, unlike in DrawTree.
        FForm->Image2->SetDrawingTail(UntilStopped());
        FForm->SpinEdit2->SetText("12");
        FForm->Image2->SetDrawingTail(nullptr);
        QVERIFY(FForm->Image2->IsDrawing());
    }

private slots:
    void init()
    {
        // No drawing is shown before it has ended, unless a test asks otherwise.
        OpenForm(HeldFrames);
        QVERIFY(FFolder.isValid());
    }

    void cleanup() { FForm.reset(); }

    // Fields are "Name=Text", set in order; those before the drawing's Age, those after it.
    void ProposesTheNameOfTheFieldsTheFigureWasDrawnFrom_data()
    {
        QTest::addColumn<QString>("Area");
        QTest::addColumn<QStringList>("Before");
        QTest::addColumn<QString>("Age");
        QTest::addColumn<QStringList>("After");
        QTest::addColumn<QString>("Name");
        QTest::newRow("Sierpinski") << "Image1" << QStringList() << "SpinEdit1=6" << QStringList() << "sierpinski-age6.png";
        QTest::newRow("tree, every field")
            << "Image2" << QStringList{"SpinEdit3=30", "SpinEdit4=20", "SpinEdit5=10", "SpinEdit7=150"}
            << "SpinEdit2=12" << QStringList() << "tree-age12-l30-r20-rnd10-h150.png";
        // Only RND is set before the Age, so the name has rnd10 but still l25 and h120: the 40 and
        // -5 set afterwards belong to no figure yet.
        QTest::newRow("tree, fields changed after the drawing")
            << "Image2" << QStringList{"SpinEdit5=10"} << "SpinEdit2=12"
            << QStringList{"SpinEdit3=40", "SpinEdit7=-5"} << "tree-age12-l25-r25-rnd10-h120.png";
        // A negative value keeps its sign after the letter: -30 gives l-30, -5 gives h-5.
        QTest::newRow("tree, negative fields")
            << "Image2" << QStringList{"SpinEdit3=-30", "SpinEdit7=-5"} << "SpinEdit2=3" << QStringList()
            << "tree-age3-l-30-r25-rnd0-h-5.png";
        // The name takes the Age that was drawn, 24, and not the 99 typed.
        QTest::newRow("tree, Age held at its bound")
            << "Image2" << QStringList{"SpinEdit7=0"} << "SpinEdit2=99" << QStringList() << "tree-age24-l25-r25-rnd0-h0.png";
        QTest::newRow("dragon, a text that reads 0") << "Image3" << QStringList() << "SpinEdit6=-" << QStringList()
                                                      << "dragon-age0.png";
    }
    void ProposesTheNameOfTheFieldsTheFigureWasDrawnFrom()
    {
        QFETCH(QString, Area);
        QFETCH(QStringList, Before);
        QFETCH(QString, Age);
        QFETCH(QStringList, After);
        QFETCH(QString, Name);
        // this-> is needed, since the fetched string Area hides the method.
        TPaintBox* Box = this->Area(Area);
        ShowPageOf(Box);
        // Splits at the equals sign: "SpinEdit7=-5" sets the field SpinEdit7 to "-5".
        const auto Set = [this](const QString& Assignment) {
            const QStringList Parts = Assignment.split(u'=');
            FForm->findChild<TSpinEdit*>(Parts[0])->SetText(Parts[1]);
        };
        for (const QString& Field : Before)
            Set(Field);
        Set(Age);
        for (const QString& Field : After)
            Set(Field);
        // While a drawing runs the key opens no dialog, so the figure must be whole first.
        Box->WaitForDrawing();
        QVERIFY(Box->HasFigure());
        const QList<TDialogSeen> Seen =
            AnsweringDialogs(QString(), [&] { QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(Seen.size(), 1);
        // Only the name is compared; the folder has a test of its own.
        QCOMPARE(QFileInfo(Seen[0].File).fileName(), Name);
    }

    void TheMenuOffersCopyAndSaveOnlyWhileTheAreaShowsAFigure_data()
    {
        QTest::addColumn<bool>("Draw");
        QTest::addColumn<bool>("LeaveAndReturn");
        QTest::addColumn<bool>("Enabled");
        QTest::newRow("nothing drawn yet") << false << false << false;
        QTest::newRow("a figure") << true << false << true;
        QTest::newRow("the figure erased by a page switch") << true << true << false;
    }
    void TheMenuOffersCopyAndSaveOnlyWhileTheAreaShowsAFigure()
    {
        QFETCH(bool, Draw);
        QFETCH(bool, LeaveAndReturn);
        QFETCH(bool, Enabled);
        if (Draw)
            DrawTree();
        // Leaving the page erases the figure, and coming back does not draw it again.
        if (LeaveAndReturn) {
            FForm->PageControl1->SetActivePage(FForm->TabSheet4);
            FForm->PageControl1->SetActivePage(FForm->TabSheet2);
        }
        const QList<TEntrySeen> Entries = MenuOf(FForm->Image2);
        QCOMPARE(Entries.size(), 4);
        // Drawing is offered whether or not there is a figure.
        QCOMPARE(Entries[0].Text, QString("Draw"));
        QCOMPARE(Entries[0].Keys, QString("F5"));
        QVERIFY(Entries[0].Enabled);
        QCOMPARE(Entries[1].Text, QString("Copy Picture"));
        QCOMPARE(Entries[1].Keys, QString("Ctrl+Shift+C"));
        QCOMPARE(Entries[2].Text, QString::fromUtf8("Save Picture As…"));
        QCOMPARE(Entries[2].Keys, QString("Ctrl+S"));
        QCOMPARE(Entries[3].Text, QString::fromUtf8("Print…"));
        QCOMPARE(Entries[3].Keys, QString("Ctrl+P"));
        QCOMPARE(Entries[1].Enabled, Enabled);
        QCOMPARE(Entries[2].Enabled, Enabled);
        QCOMPARE(Entries[3].Enabled, Enabled);
        // With no figure the keys do nothing either.
        QApplication::clipboard()->setText("before");
        Activate();
        const QList<TDialogSeen> Seen = AnsweringDialogs(QString(), [&] {
            // The keys go to a field of the page and not to the area, as they must work wherever
            // the focus is.
            QTest::keyClick(FForm->SpinEdit3, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(FForm->SpinEdit3, Qt::Key_S, Qt::ControlModifier);
        });
        // Only Ctrl+S opens a dialog, so one is expected with a figure and none without.
        QCOMPARE(Seen.size(), Enabled ? 1 : 0);
        QCOMPARE(QApplication::clipboard()->image().isNull(), !Enabled);
    }

    // The menu's Draw is the page's button: a tree drawn from it is the tree a click draws.
    void TheMenusDrawPressesThePagesButton()
    {
        ShowPageOf(FForm->Image2);
        FForm->SpinEdit5->SetText("10");
        FForm->SpinEdit2->SetText("8");
        FForm->Image2->WaitForDrawing();
        const QImage First = PictureOf(FForm->Image2->Surface());
        // The entry is looked up by its text among the area's actions, as it is one of them and
        // not a member of the form.
        QAction* Draw = nullptr;
        for (QAction* Action : FForm->Image2->actions())
            if (Action->text() == "Draw")
                Draw = Action;
        QVERIFY(Draw);
        Draw->trigger();
        FForm->Image2->WaitForDrawing();
        const QImage ByMenu = PictureOf(FForm->Image2->Surface());
        // Each press goes on along the random sequence, so the second tree differs from the first.
        // Were they equal, the comparison with the button below would prove nothing.
        QVERIFY(ByMenu != First);
        // Where the sequence stands after two trees; the form opened below must end at the same
        // place.
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        // The same two presses by the button, from a fresh start.
        OpenForm(HeldFrames);
        FForm->SpinEdit5->SetText("10");
        FForm->SpinEdit2->SetText("8");
        // On the new form setting the Age was the first press, so this click is the second, like
        // the menu's above.
        FForm->SpeedButton2->click();
        FForm->Image2->WaitForDrawing();
        RF_COMPARE_PICTURES(PictureOf(FForm->Image2->Surface()), ByMenu);
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
    }

    // Asked for the picture while the figure still grows, the keys say why nothing happens,
    // over the drawing area, for a moment; leaving the page takes the tip along.
    void TheKeysSayThatTheFigureIsStillDrawing_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier);
    }
    void TheKeysSayThatTheFigureIsStillDrawing()
    {
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        // The drawing is held, so it is surely still running when the key arrives, however fast
        // the machine.
        StartHeldTree();
        QApplication::clipboard()->setText("before");
        Activate();
        // Run under the dialog helper so that a dialog opened against the rule is recorded and
        // does not block the test.
        const QList<TDialogSeen> Seen = AnsweringDialogs(QString(), [&] {
            QTest::keyClick(FForm->SpinEdit3, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
        });
        QVERIFY(FForm->Image2->IsDrawing());
        QVERIFY(Seen.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        auto* Tip = FForm->Image2->findChild<QLabel*>("StillDrawingTip");
        QVERIFY(Tip);
        QVERIFY(Tip->isVisible());
        QCOMPARE(Tip->text(), QString("Still drawing: Esc stops it"));
        // The tip's geometry is in screen coordinates, so the area is mapped to the screen before
        // the two are compared.
        const QRect Area(FForm->Image2->mapToGlobal(QPoint(0, 0)), FForm->Image2->size());
        QVERIFY(Area.contains(Tip->geometry()));
        FForm->PageControl1->SetActivePage(FForm->TabSheet4);
        QVERIFY(!Tip->isVisible());
    }

    void SavesThePixelsOfTheAreaInEachFormat_data()
    {
        QTest::addColumn<QString>("File");
        QTest::addColumn<bool>("BlackAndWhite");
        QTest::newRow("PNG") << "tree.png" << false;
        QTest::newRow("BMP") << "tree.bmp" << false;
        QTest::newRow("PBM") << "tree.pbm" << true;
    }
    void SavesThePixelsOfTheAreaInEachFormat()
    {
        QFETCH(QString, File);
        QFETCH(bool, BlackAndWhite);
        DrawTree();
        // Taken before saving, to compare with the file and, afterwards, with the area itself.
        const QImage Area = PictureOf(FForm->Image2->Surface());
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        const QString Path = FFolder.filePath(File);
        const QList<TDialogSeen> Seen =
            AnsweringDialogs(Path, [&] { QTest::keyClick(FForm->SpinEdit3, Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(Seen.size(), 1);
        QCOMPARE(Seen[0].Title, QString("Save Picture As"));
        QCOMPARE(Seen[0].Filters,
                 (QStringList{"PNG image (*.png)", "BMP image (*.bmp)", "PBM image, black and white (*.pbm)",
                              "SVG drawing, lines at any size (*.svg)", "PDF document, lines at any size (*.pdf)"}));
        // The dialog starts on the PNG filter in each row, whatever extension is then answered.
        QCOMPARE(Seen[0].Filter, QString("PNG image (*.png)"));
        // Brought to one pixel format, as each file type may load in another.
        const QImage Saved = QImage(Path).convertToFormat(QImage::Format_RGB32);
        // The tree is black on white: the portable bitmap loses nothing of it.
        if (BlackAndWhite)
            RF_COMPARE_PICTURES(Saved, Area.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32));
        // Runs for PBM as well: the black and white file must match the area in full colour too.
        RF_COMPARE_PICTURES(Saved, Area);
        // Saving neither drew nor drew on the random sequence.
        RF_COMPARE_PICTURES(PictureOf(FForm->Image2->Surface()), Area);
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
    }

    // One writer: the window's file holds the bytes figure-render writes for the same fields,
    // area size and press, whatever screen the window has.
    void SavesTheBytesFigureRenderWrites_data()
    {
        QTest::addColumn<QString>("Suffix");
        QTest::newRow("PNG") << "png";
        QTest::newRow("BMP") << "bmp";
        QTest::newRow("PBM") << "pbm";
        QTest::newRow("SVG") << "svg";
        QTest::newRow("PDF") << "pdf";
    }
    void SavesTheBytesFigureRenderWrites()
    {
        QFETCH(QString, Suffix);
        // DrawTree makes the first press and the button the second, which is why the tool is given
        // --press 2. Only Age and RND are named to it; the other fields are left at its defaults.
        DrawTree();
        FForm->SpeedButton2Click();
        FForm->Image2->WaitForDrawing();
        const QString Saved = FFolder.filePath("window." + Suffix);
        QVERIFY(Actions(FForm->Image2)->SaveTo(Saved));
        const QString Rendered = FFolder.filePath("rendered." + Suffix);
        const figures::TRasterCanvas& Surface = FForm->Image2->Surface();
        QProcess Render;
        // The size is that of the area's surface: a figure of another size would have other bytes.
        Render.start(FIGURE_RENDER, {"tree", "--age", "12", "--rnd", "10", "--press", "2", "--size",
                                     QStringLiteral("%1x%2").arg(Surface.Width()).arg(Surface.Height()), "--out",
                                     Rendered});
        QVERIFY(Render.waitForFinished(60000));
        QCOMPARE(Render.exitCode(), 0);
        QFile Window(Saved), Tool(Rendered);
        QVERIFY(Window.open(QIODevice::ReadOnly) && Tool.open(QIODevice::ReadOnly));
        const QByteArray WindowBytes = Window.readAll(), ToolBytes = Tool.readAll();
        // Two empty files would count as equal, so the window's must hold something first.
        QVERIFY(!WindowBytes.isEmpty());
        // A PDF carries the time it was made, in as many bytes whenever that is.
        if (Suffix == "pdf")
            QCOMPARE(WindowBytes.size(), ToolBytes.size());
        else
            QVERIFY(WindowBytes == ToolBytes);
    }

    // The lines are those of the figure shown, drawn again from where its press started: the
    // page's sequence stays where the press left it, and the area keeps its pixels.
    void SavesTheLinesOfTheFigureShown()
    {
        // This is the first press, the click below the second. With a second tree a wrong starting
        // point shows, since it does not begin at the start of the sequence.
        DrawTree();
        FForm->SpeedButton2Click();
        FForm->Image2->WaitForDrawing();
        const QImage Area = PictureOf(FForm->Image2->Surface());
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        // Fields changed after the drawing change nothing of it.
        FForm->SpinEdit5->SetText("40");
        const QString Path = FFolder.filePath("tree.svg");
        const QList<TDialogSeen> Seen =
            AnsweringDialogs(Path, [&] { QTest::keyClick(FForm->SpinEdit3, Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(Seen.size(), 1);
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
        RF_COMPARE_PICTURES(PictureOf(FForm->Image2->Surface()), Area);
        // The fields in the order of the proposed name: Age 12, 25 and 25, RND 10, 120.
        figures::TVectorRequest Shown{figures::TPage::Tree, {12, 25, 25, 10, 120}, figures::TTreeState(), Area.width(), Area.height()};
        // The first tree used up NumbersOfTree numbers, so skipping that many in a fresh state
        // gives the place where the second tree began.
        Shown.TreeStart.Random.Skip(figures::NumbersOfTree(Shown.Fields));
        QByteArray Expected;
        // An empty text means that the encoding went well; otherwise the comparison prints the
        // reason.
        QCOMPARE(EncodeVectorPicture(Shown, "svg", Expected), QString());
        QFile Saved(Path);
        QVERIFY(Saved.open(QIODevice::ReadOnly));
        QVERIFY(Saved.readAll() == Expected);
    }

    // Printing: the same lines on the printer's page, scaled to it; here the printer is a PDF
    // file, whose page holds the figure's paths.
    void PrintsTheLinesOfTheFigureShown()
    {
        DrawTree();
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        QPrinter Printer(QPrinter::HighResolution);
        // Printing to a file needs no real printer and leaves paths that can be read back.
        Printer.setOutputFormat(QPrinter::PdfFormat);
        const QString Path = FFolder.filePath("printed.pdf");
        Printer.setOutputFileName(Path);
        QVERIFY(Actions(FForm->Image2)->PrintOn(Printer));
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
        const figures::TRasterCanvas& Surface = FForm->Image2->Surface();
        // A fresh state without a skip: only one tree was drawn, so it began at the start of the
        // sequence.
        const figures::TVectorRequest Shown{figures::TPage::Tree, {12, 25, 25, 10, 120}, figures::TTreeState(), Surface.Width(),
                                            Surface.Height()};
        QFile Printed(Path);
        QVERIFY(Printed.open(QIODevice::ReadOnly));
        // PathsApart gives an empty text when the paths agree, else the first place where they
        // differ. The points are read as written in the file, before the page's scaling is
        // applied, so they compare directly with the figure's own.
        QCOMPARE(PathsApart(PdfPaths(Printed.readAll()), PathsOf(figures::MakeVectorFigure(Shown).Figure)), QString());
    }

    void AFailedPrintSaysWhy()
    {
        DrawTree();
        // Taken before the attempt: neither the file nor the missing folder may be there
        // afterwards.
        const QStringList Before = Listing(FFolder.path());
        QPrinter Printer;
        Printer.setOutputFormat(QPrinter::PdfFormat);
        const QString Path = FFolder.filePath("missing/printed.pdf");
        Printer.setOutputFileName(Path);
        // Starts as true, so only the result of PrintOn can make it false. The failing saves below
        // do the same.
        bool Printed = true;
        const QList<TErrorBox> Boxes = AnsweringErrors([&] { Printed = Actions(FForm->Image2)->PrintOn(Printer); });
        QVERIFY(!Printed);
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Icon, QMessageBox::Critical);
        QVERIFY2(Boxes[0].Text.startsWith("cannot print to \"" + Path + "\": "), qPrintable(Boxes[0].Text));
        QCOMPARE(Listing(FFolder.path()), Before);
    }

    // Lines too many for a file: refused in one line that names the Age that fits, nothing left.
    void AFigureTooLargeForLinesIsRefusedNamingTheAgeThatFits()
    {
        ShowPageOf(FForm->Image3);
        FForm->SpinEdit6->SetText("32");
        FForm->Image3->WaitForDrawing();
        const QStringList Before = Listing(FFolder.path());
        // The library is asked for the same figure, so the expected Age comes from its outcome and
        // is not fixed here. Its kind is checked first, as the test needs a figure that really is
        // too large.
        const figures::TVectorOutcome Outcome = figures::MakeVectorFigure(
            {figures::TPage::Dragon, {32, 25, 25, 0, 120}, figures::TTreeState(), FForm->Image3->width(), FForm->Image3->height()});
        QCOMPARE(Outcome.Kind, figures::TVectorOutcome::TKind::TooLarge);
        bool Written = true;
        const QList<TErrorBox> Boxes =
            AnsweringErrors([&] { Written = Actions(FForm->Image3)->SaveTo(FFolder.filePath("dragon.pdf")); });
        QVERIFY(!Written);
        QCOMPARE(Boxes.size(), 1);
        QVERIFY2(Boxes[0].Text.contains(QStringLiteral("Age %1 is the deepest").arg(Outcome.DeepestAge)),
                 qPrintable(Boxes[0].Text));
        QCOMPARE(Listing(FFolder.path()), Before);
    }

    // Lines are gathered aside while the window waits; the dialog that comes up after a moment
    // cancels them.
    void TheLinesAreGatheredAsideAndCanBeCancelled()
    {
        // Atomic, as the work sets it on another thread.
        std::atomic<bool> SawStop = false;
        QString Said;
        // Cancelled once it has come up.
        QTimer Answer;
        // Looks every 10 ms, as the dialog exists before it is visible and only a visible one can
        // be cancelled by a user. The label is copied here, while the dialog is still there.
        connect(&Answer, &QTimer::timeout, [this, &Said] {
            auto* Dialog = FForm->findChild<QProgressDialog*>();
            if (Dialog && Dialog->isVisible()) {
                Said = Dialog->labelText();
                Dialog->cancel();
            }
        });
        Answer.start(10);
        // This work ends only by a stop request, so WorkAside can return only if the cancel
        // reaches it. A cancelled run gives false, even though the work itself returned.
        const bool Finished = WorkAside(FForm.get(), QStringLiteral("Working"), [&SawStop](std::stop_token Stop) {
            while (!Stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            SawStop = true;
        });
        Answer.stop();
        QCOMPARE(Said, QString("Working"));
        QVERIFY(!Finished);
        QVERIFY(SawStop);
        // A plain bool is enough, as WorkAside returns only after the work has ended.
        bool Ran = false;
        // Work that ends unasked gives true, and the cancel before has no effect on this run.
        QVERIFY(WorkAside(FForm.get(), QStringLiteral("Working"), [&Ran](std::stop_token) { Ran = true; }));
        QVERIFY(Ran);
    }

    // Ctrl+P asks for a printer with Qt's print dialog; cancelled, nothing is printed or drawn.
    void CtrlPAsksForAPrinter()
    {
        DrawTree();
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        Activate();
        int Asked = 0;
        // The dialog is rejected as soon as it is handed over. The count shows that the key opened
        // exactly one.
        Answering<QPrintDialog>([&] { QTest::keyClick(FForm->SpinEdit3, Qt::Key_P, Qt::ControlModifier); },
                                [&Asked](QPrintDialog* Dialog) {
                                    ++Asked;
                                    Dialog->reject();
                                });
        QCOMPARE(Asked, 1);
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
    }

    void TheFileGetsThePictureShownWhenTheUserAskedForIt()
    {
        DrawTree();
        // The picture as it is when the key is pressed, which the file must hold whatever is drawn
        // later.
        const QImage Asked = PictureOf(FForm->Image2->Surface());
        const QString Path = FFolder.filePath("asked.png");
        // Behind the dialog the tree is drawn anew, the next of the random sequence.
        const QList<TDialogSeen> Seen = AnsweringDialogs(
            Path, [&] { QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier); },
            [&] { FForm->SpeedButton2Click(); });
        QCOMPARE(Seen.size(), 1);
        FForm->Image2->WaitForDrawing();
        // The area must have changed, or the file could hold either picture and the last check
        // would tell nothing.
        QVERIFY(Difference(PictureOf(FForm->Image2->Surface()), Asked) != QString());
        RF_COMPARE_PICTURES(QImage(Path), Asked);
    }

    void TheDialogOpensWhereThePictureBeforeWent()
    {
        DrawTree();
        const QString Sub = FFolder.filePath("pictures");
        // The folder must exist before the save, since saving does not create it.
        QVERIFY(QDir().mkpath(Sub));
        const auto Save = [this](const QString& Answer) {
            return AnsweringDialogs(Answer, [&] { QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier); });
        };
        // This save is what the dialog must remember; the one opened later starts in its folder.
        QCOMPARE(Save(QDir(Sub).filePath("one.png")).size(), 1);
        // Also from another area: the folder is the session's.
        ShowPageOf(FForm->Image3);
        FForm->SpinEdit6->SetText("5");
        Activate();
        // No path is answered here: only the folder and the name the dialog proposes are of
        // interest.
        const QList<TDialogSeen> Seen = Save(QString());
        QCOMPARE(Seen.size(), 1);
        QCOMPARE(Seen[0].Folder, QDir(Sub).absolutePath());
        // The folder of the tree's picture joined with the name of the dragon: the folder is
        // shared, the name comes from the area.
        QCOMPARE(Seen[0].File, QDir(Sub).filePath("dragon-age5.png"));
    }

    void AFailedSaveSaysWhyAndLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("File");
        QTest::addColumn<QString>("Reason");
        // The reasons in the first two rows are the system's own words for these errors, so the
        // box has to pass them on.
        QTest::newRow("a folder that is a regular file") << "plain/tree.png" << "Not a directory";
        QTest::newRow("a folder that does not exist") << "missing/tree.png" << "No such file or directory";
        QTest::newRow("an extension of no image format") << "tree.xyz" << "no image format";
    }
    void AFailedSaveSaysWhyAndLeavesNothingBehind()
    {
        QFETCH(QString, File);
        QFETCH(QString, Reason);
        DrawTree();
        QFile Plain(FFolder.filePath("plain"));
        // A regular file named plain makes "plain/tree.png" a path through something that is no
        // folder. Its 5 bytes are read again at the end.
        QVERIFY(Plain.open(QIODevice::WriteOnly) && Plain.write("kept\n") == 5);
        Plain.close();
        // Listed after plain was made, so that any difference later comes from the failed save.
        const QStringList Before = Listing(FFolder.path());
        const QString Path = FFolder.filePath(File);
        bool Written = true;
        const QList<TErrorBox> Boxes =
            AnsweringErrors([&] { Written = Actions(FForm->Image2)->SaveTo(Path); });
        QVERIFY(!Written);
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Title, QString("recursive-figures"));
        QCOMPARE(Boxes[0].Icon, QMessageBox::Critical);
        QVERIFY2(Boxes[0].Text.contains(Path), qPrintable(Boxes[0].Text));
        QVERIFY2(Boxes[0].Text.contains(Reason), qPrintable(Boxes[0].Text));
        // The whole reason must fit in one line.
        QVERIFY(!Boxes[0].Text.contains(u'\n'));
        QCOMPARE(Listing(FFolder.path()), Before);
        QVERIFY(Plain.open(QIODevice::ReadOnly));
        // The failed save must not have touched the file that stood in place of the folder.
        QCOMPARE(Plain.readAll(), QByteArray("kept\n"));
    }

    void CopiesThePictureFromAnyFieldWhileCtrlCCopiesTheFieldsText()
    {
        DrawTree();
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        // The focus is in a field, where Ctrl+C has a meaning of its own; with Shift added the key
        // must reach the picture instead.
        Focus(FForm->SpinEdit3);
        QTest::keyClick(FForm->SpinEdit3, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        RF_COMPARE_PICTURES(QApplication::clipboard()->image(), PictureOf(FForm->Image2->Surface()));
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);

        // Everything is selected first, since Ctrl+C copies only a selection. 25 is the text the
        // field has from the start.
        QTest::keyClick(FForm->SpinEdit3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FForm->SpinEdit3, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("25"));
        // The text replaced the picture on the clipboard and was not added to it.
        QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());
    }

    void TheKeysTakeThePictureOfTheShownPageOnly()
    {
        DrawTree();
        // Leaving the tree's page erases its figure, so from here only the other area has one.
        ShowPageOf(FForm->Image1);
        FForm->SpinEdit1->SetText("4");
        FForm->Image1->WaitForDrawing();
        const QImage Sierpinski = PictureOf(FForm->Image1->Surface());
        Activate();
        QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        RF_COMPARE_PICTURES(QApplication::clipboard()->image(), Sierpinski);
        // Back on the tree page its figure is gone, though its pixels are still kept.
        ShowPageOf(FForm->Image2);
        // There is nothing to copy now, so the clipboard must still hold the picture from the key
        // press before.
        QTest::keyClick(FForm.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        RF_COMPARE_PICTURES(QApplication::clipboard()->image(), Sierpinski);
    }

    // A menu opened while the figure grows offers Copy and Save once the drawing has ended.
    void TheMenuFollowsADrawingThatEndsWhileItIsOpen()
    {
        StartHeldTree();
        QList<bool> Enabled;
        Answering<QMenu>(
            [this] {
                // Sent straight to the area, with the same point in its own and in screen
                // coordinates, as a right click there would give.
                QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(20, 20), FForm->Image2->mapToGlobal(QPoint(20, 20)));
                QApplication::sendEvent(FForm->Image2, &Event);
            },
            [&](QMenu* Menu) {
                // Entries 1 and 2 are Copy and Save, after Draw at 0.
                const auto Keeps = [Menu] { return Menu->actions()[1]->isEnabled() && Menu->actions()[2]->isEnabled(); };
                Enabled << Keeps();
                // Ends the held drawing while the menu is up. The wait that follows is needed
                // before the entries are asked again.
                FForm->Image2->StopDrawing();
                FForm->Image2->WaitForDrawing();
                Enabled << Keeps();
                // The menu must be closed here, or the event sent above would not return.
                Menu->close();
            });
        // Disabled while the figure grew, enabled once it had ended, in the same open menu.
        QCOMPARE(Enabled, (QList<bool>{false, true}));
    }

    // On an area with no figure, before any drawing or once a page switch took it, the keys say
    // why nothing happens, as they do while a figure still grows.
    void TheKeysSayThatTheAreaHasNoFigure_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<bool>("Erased");
        QTest::addColumn<QString>("Text");
        const QString Copy = "Nothing to copy: F5 draws the figure", Save = "Nothing to save: F5 draws the figure";
        const int CtrlShift = int(Qt::ControlModifier | Qt::ShiftModifier), Ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+C, nothing drawn yet") << int(Qt::Key_C) << CtrlShift << false << Copy;
        QTest::newRow("Ctrl+S, nothing drawn yet") << int(Qt::Key_S) << Ctrl << false << Save;
        QTest::newRow("Ctrl+S, the figure erased") << int(Qt::Key_S) << Ctrl << true << Save;
    }
    void TheKeysSayThatTheAreaHasNoFigure()
    {
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        QFETCH(bool, Erased);
        QFETCH(QString, Text);
        // Draws a tree and loses it by turning to another page and back. In the other rows the
        // form is left as it opened, on the tree's page.
        if (Erased) {
            DrawTree();
            ShowPageOf(FForm->Image1);
            ShowPageOf(FForm->Image2);
        }
        Activate();
        const QList<TDialogSeen> Seen = AnsweringDialogs(QString(), [&] {
            // Goes to whatever has the focus after Activate, as a user's key would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
        });
        QVERIFY(Seen.isEmpty());
        auto* Tip = FForm->Image2->findChild<QLabel*>("NothingDrawnTip");
        QVERIFY(Tip);
        QVERIFY(Tip->isVisible());
        QCOMPARE(Tip->text(), Text);
        const QRect Area(FForm->Image2->mapToGlobal(QPoint(0, 0)), FForm->Image2->size());
        QVERIFY(Area.contains(Tip->geometry()));
        // With a figure the keys do what they say, and no tip comes up.
        Tip->hide();
        FForm->SpeedButton2->click();
        FForm->Image2->WaitForDrawing();
        QApplication::clipboard()->setText("before");
        Activate();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!QApplication::clipboard()->image().isNull());
        QVERIFY(!Tip->isVisible());
    }

    // A figure Esc stopped is named as partial, and a note over the area says so; a drawing that
    // a new command overtakes is not noted, and its whole successor is named as usual.
    void AStoppedFigureSaysItIsPartial_data()
    {
        QTest::addColumn<QString>("How");
        QTest::addColumn<QString>("Name");
        // The name gets -stopped before its extension. RND is 0 in both rows, as StartHeldTree
        // does not set it.
        QTest::newRow("Esc") << "Esc" << "tree-age12-l25-r25-rnd0-h120-stopped.png";
        QTest::newRow("overtaken by a whole tree") << "Age" << "tree-age3-l25-r25-rnd0-h120.png";
    }
    void AStoppedFigureSaysItIsPartial()
    {
        QFETCH(QString, How);
        QFETCH(QString, Name);
        StartHeldTree();
        Activate();
        // Esc stops the held tree and leaves it partial; a new Age stops it too, but draws a whole
        // tree of Age 3 in its place.
        if (How == "Esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            FForm->SpinEdit2->SetText("3");
        QTRY_VERIFY(!FForm->Image2->IsDrawing());
        QCOMPARE(FForm->Image2->IsStopped(), How == "Esc");
        QCOMPARE(Actions(FForm->Image2)->ProposedName(), Name);
        // The note comes with the events after the drawing's end.
        QTest::qWait(50);
        // The label exists in both rows, so only its visibility tells whether the figure is noted
        // as partial.
        auto* Note = FForm->Image2->findChild<QLabel*>("StoppedNote");
        QVERIFY(Note);
        QCOMPARE(Note->isVisible(), How == "Esc");
        if (How == "Esc") {
            QCOMPARE(Note->text(), QString("Stopped: the figure is partial"));
            const QRect Area(FForm->Image2->mapToGlobal(QPoint(0, 0)), FForm->Image2->size());
            QVERIFY(Area.contains(Note->geometry()));
            const QList<TDialogSeen> Seen =
                AnsweringDialogs(QString(), [&] { QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier); });
            QCOMPARE(Seen.size(), 1);
            QCOMPARE(QFileInfo(Seen[0].File).fileName(), Name);
            // Drawn whole again, the figure is named as a whole one.
            Activate();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            // The drawing F5 started is stopped from code and then followed by a tree of Age 3
            // that runs to its end. The name must lose -stopped, whatever became of the drawings
            // before.
            FForm->Image2->StopDrawing();
            FForm->SpinEdit2->SetText("3");
            FForm->Image2->WaitForDrawing();
            QCOMPARE(Actions(FForm->Image2)->ProposedName(), QString("tree-age3-l25-r25-rnd0-h120.png"));
        }
    }

    // A name typed with an extension no image format has is refused while the dialog is still
    // up, and the name mended there is saved.
    void TheDialogRefusesAnExtensionOfNoFormat()
    {
        DrawTree();
        const QString Refused = FFolder.filePath("tree.xyz"), Mended = FFolder.filePath("mended.png");
        QList<TErrorBox> Boxes;
        int Answers = 0;
        // The function is called again while the dialog stays up: the first call gives the refused
        // name, the second the mended one.
        Answering<QFileDialog>([&] { QTest::keyClick(FForm.get(), Qt::Key_S, Qt::ControlModifier); },
                               [&](QFileDialog* Dialog) {
                                   if (Answers++ == 0) {
                                       Dialog->selectFile(Refused);
                                       // accept is called through QDialog, as QFileDialog declares
                                       // its own as protected. The refusal comes up as an error
                                       // box inside this call, so it is answered here.
                                       Boxes = AnsweringErrors([Dialog] { static_cast<QDialog*>(Dialog)->accept(); });
                                       // The dialog must survive the refusal, or there would be no
                                       // place to mend the name.
                                       QVERIFY(Dialog->isVisible());
                                   } else {
                                       Dialog->selectFile(Mended);
                                       static_cast<QDialog*>(Dialog)->accept();
                                   }
                               });
        // Two answers and one box: the first name was refused once, the second taken without a
        // word.
        QCOMPARE(Answers, 2);
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Text, QString("No image format has the extension .xyz: use png, bmp, pbm, svg or pdf"));
        QVERIFY(!QFile::exists(Refused));
        // The file is the tree as the area shows it, so the refusal did not cost the picture asked
        // for.
        RF_COMPARE_PICTURES(QImage(Mended), PictureOf(FForm->Image2->Surface()));
    }
};

RF_TEST_MAIN(TPictureActionsTests)
#include "PictureActionsTests.moc"
