/*
 * Drives the program's main window through its real controls, with mouse clicks and keys, and
 * checks its layout, its fields, its colours and the pictures in its three drawing areas. Each
 * test row starts from a newly opened window and destroys it afterwards, so the random sequence,
 * the window colour and the field values start afresh. A picture is checked by having the figures
 * core draw the same figure at the same size directly and comparing the two images. Slots ending
 * in _data fill a table, and Qt Test runs the slot of the same name once for each row, fetching
 * the columns by name and type.
 */
#include "Answering.h"
#include "Colors.h"
#include "FieldNames.h"
#include "FlatTabBar.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "Panel.h"
#include "PictureActions.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"

#include "figures/Dragon.h"
#include "figures/Fields.h"
#include "figures/Random.h"
#include "figures/Sierpinski.h"
#include "figures/Tree.h"

#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The picture the window should show for this Age on an area of this size. The state is new at
// each call, so the result depends on Size and Age alone, and a comparison also fails if an
// earlier command left a trace in the window's picture.
QImage Sierpinski(QSize Size, int Age)
{
    return Expected(Size, [Age](figures::TRasterCanvas& Canvas, int Width, int Height) {
        figures::TSierpinskiState Levels;
        figures::RunSierpinski(Canvas, Width, Height, Age, Levels);
    });
}

// The window colour that a tree command leaves behind. A TColor keeps red in its lowest byte, so
// 15 is QColor(15, 0, 0), which the palette check in TheTreeCommandTurnsTheWindowColour15 spells
// out.
constexpr figures::TColor TreeColor = 15;

}  // namespace

// The private slots are the tests. Qt Test calls init() before each data row and cleanup() after
// it, and runs the slots in the order they are declared, though none of them relies on what an
// earlier one did.
class TForm1Tests : public QObject, protected TFormFixture {
    Q_OBJECT

private slots:
    void init()
    {
        // No drawing is shown before a test waits for it, unless a test says otherwise.
        OpenForm(HeldFrames);
    }

    // Destroys the window after each row, also after a failed one, so that no drawing, hook or
    // field value reaches the next test.
    void cleanup() { FForm.reset(); }

    // For a top-level window pos() is the corner of the frame while size() leaves the frame out.
    // The page control has to fill the whole inside of the window, since the other layout sums
    // start from that.
    void StandsAtItsDesignedPlaceAndSize()
    {
        QCOMPARE(FForm->windowTitle(), QString("Form1"));
        QCOMPARE(FForm->pos(), QPoint(47, 16));
        QCOMPARE(FForm->size(), QSize(717, 506));
        QCOMPARE(FForm->PageControl1->geometry(), FForm->rect());
        QVERIFY(!FForm->isMaximized());
    }

    void HasFourPagesInOrder_data()
    {
        QTest::addColumn<int>("Index");
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Caption");
        QTest::newRow("Sierpinski triangle") << 0 << "TabSheet1" << QString::fromUtf8("[ Треугольник Серпинского ]");
        QTest::newRow("tree") << 1 << "TabSheet2" << QString::fromUtf8("[ Дерево ]");
        QTest::newRow("dragon polyline") << 2 << "TabSheet3" << QString::fromUtf8("[ Драконова ломаная ]");
        QTest::newRow("about") << 3 << "TabSheet4" << QString::fromUtf8("О Программе");
    }
    // The caption is read twice, from the page control and from its tab bar, because the user sees
    // only the second. The index in the table is the order of the tabs, and the names tie each
    // index to the right page widget.
    void HasFourPagesInOrder()
    {
        QFETCH(int, Index);
        QFETCH(QString, Name);
        QFETCH(QString, Caption);
        QCOMPARE(FForm->PageControl1->PageCount(), 4);
        QCOMPARE(FForm->PageControl1->Page(Index), Find<QWidget>(Name));
        QCOMPARE(FForm->PageControl1->Caption(Index), Caption);
        QCOMPARE(FForm->PageControl1->TabBar()->tabText(Index), Caption);
    }

    void ShowsTheTreePageFirst()
    {
        QCOMPARE(FForm->PageControl1->ActivePage(), FForm->TabSheet2);
        QCOMPARE(FForm->PageControl1->TabBar()->currentIndex(), 1);
        QVERIFY(FForm->TabSheet2->isVisible());
        QVERIFY(!FForm->TabSheet1->isVisible());
    }

    void SwitchesPagesByItsTabs()
    {
        ClickPage(FForm->TabSheet4);
        QCOMPARE(FForm->PageControl1->ActivePage(), FForm->TabSheet4);
        QVERIFY(!FForm->TabSheet2->isVisible());
    }

    void DrawsNothingAtStart_data()
    {
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Image");
        QTest::newRow("Sierpinski triangle") << "TabSheet1" << "Image1";
        QTest::newRow("tree") << "TabSheet2" << "Image2";
        QTest::newRow("dragon polyline") << "TabSheet3" << "Image3";
    }
    // A tree command changes the window colour, so the colour still being button face shows that
    // none ran while the window opened. The area is checked both by its flag and by its pixels, as
    // either could be wrong alone.
    void DrawsNothingAtStart()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Image);
        QCOMPARE(FForm->Color(), TColorOf(ButtonFace()));
        ClickPage(Find<QWidget>(Page));
        auto* Box = Find<TPaintBox>(Image);
        QVERIFY(!Box->HasFigure());
        RF_COMPARE_PICTURES(Shown(Box), Filled(Box->size(), ButtonFace()));
    }

    void FramesEveryFigurePage_data()
    {
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Fields");
        QTest::addColumn<QString>("Drawing");
        QTest::addColumn<QString>("Image");
        QTest::newRow("Sierpinski triangle") << "TabSheet1" << "Panel1" << "Panel2" << "Image1";
        QTest::newRow("tree") << "TabSheet2" << "Panel4" << "Panel3" << "Image2";
        QTest::newRow("dragon polyline") << "TabSheet3" << "Panel5" << "Panel6" << "Image3";
    }
    // At the designed size the sums are: a page is 717 - 8 = 709 wide and 506 - 24 = 482 high. The
    // field column takes 65, which leaves a drawing panel of 644x482, and its bevel takes one
    // pixel on each side, which leaves the area 642x480.
    void FramesEveryFigurePage()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Fields);
        QFETCH(QString, Drawing);
        QFETCH(QString, Image);
        auto* ThePage = Find<QWidget>(Page);
        ClickPage(ThePage);
        auto* FieldPanel = Find<TPanel>(Fields);
        auto* DrawingPanel = Find<TPanel>(Drawing);
        auto* Box = Find<TPaintBox>(Image);
        const int Width = ThePage->width();
        const int Height = ThePage->height();
        // mapTo() needs its target to be an ancestor of the widget, so this check has to come
        // first. The field panel sits inside a scroll area, so its own geometry() would be
        // relative to the viewport and not to the page.
        QVERIFY(ThePage->isAncestorOf(FieldPanel));
        QCOMPARE(QRect(FieldPanel->mapTo(ThePage, QPoint(0, 0)), FieldPanel->size()), QRect(0, 0, 65, Height));
        QCOMPARE(DrawingPanel->geometry(), QRect(65, 0, Width - 65, Height));
        QCOMPARE(Box->parentWidget(), DrawingPanel);
        // The area leaves exactly the bevel's one pixel free on each side. If it covered more, the
        // drawing would paint over the bevel.
        QCOMPARE(Box->geometry(), DrawingPanel->rect().adjusted(1, 1, -1, -1));
        QCOMPARE(Box->size(), QSize(642, 480));

        // A raised one-pixel bevel: light above and on the left, dark below and on the right.
        for (TPanel* Panel : {FieldPanel, DrawingPanel}) {
            // The sample points keep clear of the corners, where light meets dark, and of the
            // controls. The fields are as wide as their 65-pixel panel and cover its side edges,
            // but the lowest ends at 232 + 22 = 254, far above row 482 - 10 = 472. The labels
            // start at row 16, so the top row is free too.
            const QImage Face = Shown(Panel);
            const QColor Light = Panel->palette().color(QPalette::Light);
            const QColor Dark = Panel->palette().color(QPalette::Dark);
            QCOMPARE(Face.pixelColor(Face.width() / 2, 0).rgb(), Light.rgb());
            QCOMPARE(Face.pixelColor(0, Face.height() - 10).rgb(), Light.rgb());
            QCOMPARE(Face.pixelColor(Face.width() / 2, Face.height() - 1).rgb(), Dark.rgb());
            QCOMPARE(Face.pixelColor(Face.width() - 1, Face.height() - 10).rgb(), Dark.rgb());
            // One row further in is plain face again, which shows that the bevel is one pixel
            // thick and not two.
            QCOMPARE(Face.pixelColor(Face.width() / 2, Face.height() - 2).rgb(), ButtonFace().rgb());
        }
    }

    // On a page too short for its fields (a 640x480 screen scaled by 2 leaves the window 320x240)
    // the field column scrolls, widened by its bar, and Tab brings each field into view whole;
    // back at the designed size nothing of it shows.
    void TheFieldsStayReachableOnAPageTooShortForThem()
    {
        // A widget in a QScrollArea is a child of the viewport, and the viewport is a child of the
        // scroll area, hence two steps up. The cast gives null if the panel is ever placed
        // differently, and the check below stops the test there.
        auto* Column = qobject_cast<QScrollArea*>(FForm->Panel4->parentWidget()->parentWidget());
        QVERIFY(Column);
        FForm->resize(320, 240);
        // The bar appears only when the layout has handled the resize, so the test has to let
        // events run until it does. With 24 rows lost to tabs and border, a 240-pixel window
        // leaves a page of 216, less than the 254 the tree fields reach down to.
        QTRY_VERIFY(Column->verticalScrollBar()->isVisible());
        QVERIFY(FForm->TabSheet2->height() < FForm->Panel4->height());
        QCOMPARE(Column->width(), 65 + Column->verticalScrollBar()->width());
        // Qt gives the keyboard focus only to a widget in the active window, so without this
        // hasFocus() below could be false although the Tab order is right.
        Activate();
        Focus(FForm->SpinEdit2);
        for (TSpinEdit* Next : {FForm->SpinEdit3, FForm->SpinEdit4, FForm->SpinEdit5, FForm->SpinEdit7}) {
            // The key goes to whatever has the focus now, so each step goes on from where the last
            // Tab really landed and a wrong stop is noticed at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(Next->hasFocus());
            // The field's rectangle in viewport coordinates, where scrolling has already been
            // taken into account. contains() asks for the whole field, so one that is cut at the
            // edge fails.
            const QRect Seen(Next->mapTo(Column->viewport(), QPoint(0, 0)), Next->size());
            QVERIFY2(Column->viewport()->rect().contains(Seen), qPrintable(Next->objectName()));
        }
        FForm->resize(717, 506);
        QTRY_VERIFY(!Column->verticalScrollBar()->isVisible());
        QCOMPARE(Column->width(), 65);
        QCOMPARE(FForm->Panel4->geometry(), QRect(0, 0, 65, FForm->TabSheet2->height()));
    }

    // QFont::family() gives the family asked for, QFontInfo the one the system really found. The
    // window asks for MS Sans Serif and has to end up with one of the two named substitutes at 11
    // pixels, and the label and the tab bar have to resolve to the same family.
    void UsesTheWindowFont()
    {
        const QFontInfo Font(FForm->font());
        QVERIFY2(Font.family() == "Liberation Sans" || Font.family() == "DejaVu Sans", qPrintable(Font.family()));
        QCOMPARE(Font.pixelSize(), 11);
        QCOMPARE(FForm->font().family(), QString("MS Sans Serif"));
        QCOMPARE(QFontInfo(FForm->Label1->font()).family(), Font.family());
        QCOMPARE(QFontInfo(FForm->PageControl1->TabBar()->font()).family(), Font.family());
    }

    void CarriesItsIcon()
    {
        const QIcon Icon = FForm->windowIcon();
        QVERIFY(!Icon.isNull());
        // An icon may give a smaller pixmap than the size asked for, so the size check shows that
        // a full 32x32 image is there.
        const QImage Image = Icon.pixmap(QSize(32, 32)).toImage();
        QCOMPARE(Image.size(), QSize(32, 32));
        // The set holds whole pixel values, alpha included, so a transparent pixel counts as a
        // colour of its own. More than two colours rules out a blank or one-tone image, and at
        // most 16 shows that scaling or smoothing added no in-between shades.
        QSet<QRgb> Colors;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Colors.insert(Image.pixel(X, Y));
        QVERIFY(Colors.size() > 2);
        QVERIFY(Colors.size() <= 16);
    }

    void PlacesTheControls_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Parent");
        QTest::addColumn<QRect>("Geometry");
        QTest::newRow("SpinEdit1") << "SpinEdit1" << "Panel1" << QRect(0, 32, 65, 22);
        QTest::newRow("SpeedButton1") << "SpeedButton1" << "Panel1" << QRect(0, 56, 65, 22);
        QTest::newRow("SpinEdit2") << "SpinEdit2" << "Panel4" << QRect(0, 32, 65, 22);
        QTest::newRow("SpeedButton2") << "SpeedButton2" << "Panel4" << QRect(0, 61, 65, 22);
        QTest::newRow("SpinEdit3") << "SpinEdit3" << "Panel4" << QRect(0, 104, 65, 22);
        QTest::newRow("SpinEdit4") << "SpinEdit4" << "Panel4" << QRect(0, 144, 65, 22);
        QTest::newRow("SpinEdit5") << "SpinEdit5" << "Panel4" << QRect(0, 184, 65, 22);
        QTest::newRow("SpinEdit7") << "SpinEdit7" << "Panel4" << QRect(0, 232, 65, 22);
        QTest::newRow("SpinEdit6") << "SpinEdit6" << "Panel5" << QRect(0, 32, 65, 22);
        QTest::newRow("SpeedButton3") << "SpeedButton3" << "Panel5" << QRect(0, 61, 65, 22);
    }
    // Positions are relative to the parent panel, so the parent has to be right before the
    // geometry means anything. The same rectangle, such as (0, 32, 65, 22) for the three Age
    // fields, occurs on different panels.
    void PlacesTheControls()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Parent);
        QFETCH(QRect, Geometry);
        auto* Control = Find<QWidget>(Name);
        QCOMPARE(Control->parentWidget(), Find<QWidget>(Parent));
        QCOMPARE(Control->geometry(), Geometry);
    }

    void LabelsTheFields_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Parent");
        QTest::addColumn<QPoint>("Position");
        QTest::addColumn<QString>("Text");
        QTest::newRow("Label4") << "Label4" << "Panel1" << QPoint(2, 16) << "Age";
        QTest::newRow("Label3") << "Label3" << "Panel4" << QPoint(2, 16) << "Age";
        QTest::newRow("Label1") << "Label1" << "Panel4" << QPoint(2, 88) << "LeftAngle";
        QTest::newRow("Label2") << "Label2" << "Panel4" << QPoint(2, 128) << "RightAngle";
        QTest::newRow("Label5") << "Label5" << "Panel4" << QPoint(3, 168) << "RND";
        QTest::newRow("Label13") << "Label13" << "Panel4" << QPoint(2, 216) << "Height";
        QTest::newRow("Label8") << "Label8" << "Panel5" << QPoint(2, 16) << "Age";
    }
    // The size is taken from the label's own hint and not from fixed numbers, because the width
    // depends on the font the system found. The last check makes sure that the hint really has
    // room for the text.
    void LabelsTheFields()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Parent);
        QFETCH(QPoint, Position);
        QFETCH(QString, Text);
        auto* Label = Find<QLabel>(Name);
        QCOMPARE(Label->parentWidget(), Find<QWidget>(Parent));
        QCOMPARE(Label->pos(), Position);
        QCOMPARE(Label->text(), Text);
        // Sized to its text.
        QCOMPARE(Label->size(), Label->sizeHint());
        QVERIFY(Label->width() >= Label->fontMetrics().horizontalAdvance(Text));
    }

    void FieldsStartWithTheirValues_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Text");
        QTest::newRow("Sierpinski Age") << "SpinEdit1" << "1";
        QTest::newRow("tree Age") << "SpinEdit2" << "1";
        QTest::newRow("LeftAngle") << "SpinEdit3" << "25";
        QTest::newRow("RightAngle") << "SpinEdit4" << "25";
        QTest::newRow("RND") << "SpinEdit5" << "0";
        QTest::newRow("Height") << "SpinEdit7" << "120";
        QTest::newRow("dragon Age") << "SpinEdit6" << "1";
    }
    void FieldsStartWithTheirValues()
    {
        QFETCH(QString, Name);
        QFETCH(QString, Text);
        QCOMPARE(Find<TSpinEdit>(Name)->Text(), Text);
    }

    // An empty TBound means that the field has no limit on that side. The Age fields have no lower
    // limit, so zero and negative ages can be typed and reach the drawing code.
    void FieldsHaveTheCoresRanges_data()
    {
        using TBound = std::optional<std::int32_t>;
        QTest::addColumn<QString>("Name");
        QTest::addColumn<TBound>("Min");
        QTest::addColumn<TBound>("Max");
        QTest::newRow("Sierpinski Age") << "SpinEdit1" << TBound() << TBound();
        QTest::newRow("tree Age") << "SpinEdit2" << TBound() << TBound(figures::TreeAgeMax);
        QTest::newRow("LeftAngle") << "SpinEdit3" << TBound() << TBound();
        QTest::newRow("RightAngle") << "SpinEdit4" << TBound() << TBound();
        QTest::newRow("RND") << "SpinEdit5" << TBound() << TBound(figures::TreeRndMax);
        QTest::newRow("Height") << "SpinEdit7" << TBound(figures::TreeHeightMin) << TBound(figures::TreeHeightMax);
        QTest::newRow("dragon Age") << "SpinEdit6" << TBound() << TBound(figures::DragonAgeMax);
    }
    // Compares optionals, so a field with a limit where none belongs fails just as one with a
    // wrong limit does.
    void FieldsHaveTheCoresRanges()
    {
        using TBound = std::optional<std::int32_t>;
        QFETCH(QString, Name);
        QFETCH(TBound, Min);
        QFETCH(TBound, Max);
        auto* Field = Find<TSpinEdit>(Name);
        QCOMPARE(Field->MinValue(), Min);
        QCOMPARE(Field->MaxValue(), Max);
    }

    // The table the window makes its fields from, read back from the window.
    void EveryFieldOfTheTableStandsOnItsPage()
    {
        const QMap<figures::TPage, QWidget*> Pages = {{figures::TPage::Sierpinski, FForm->TabSheet1},
                                                      {figures::TPage::Tree, FForm->TabSheet2},
                                                      {figures::TPage::Dragon, FForm->TabSheet3}};
        for (const figures::TField& Entry : figures::Fields) {
            const QString Name = LayoutNameOf(Entry);
            // The search starts from the page and not from the window, so a field that was made on
            // the wrong page is not found and the test fails with its name.
            auto* Field = Pages[Entry.Page]->findChild<TSpinEdit*>(Name);
            QVERIFY2(Field, qPrintable(Name));
            QCOMPARE(Field->Value(), Entry.Initial);
            // Min and Max are read only where the entry says it has them; otherwise the field must
            // report no limit at all.
            QCOMPARE(Field->MinValue(), Entry.HasMin() ? std::optional(Entry.Min) : std::nullopt);
            QCOMPARE(Field->MaxValue(), Entry.HasMax() ? std::optional(Entry.Max) : std::nullopt);
        }
    }

    // The meaning and its unit from the table, and under it the range of a capped field.
    void EveryFieldSaysWhatItMeansInItsTooltip()
    {
        for (const figures::TField& Entry : figures::Fields) {
            const QString Name = LayoutNameOf(Entry);
            const QStringList Lines = Find<TSpinEdit>(Name)->toolTip().split(u'\n');
            // The text is passed with its length, so it needs no terminating zero in the table.
            QCOMPARE(Lines.front(), QString::fromUtf8(Entry.Meaning.data(), static_cast<qsizetype>(Entry.Meaning.size())));
            QVERIFY2(!Lines.front().isEmpty(), qPrintable(Name));
            if (Entry.HasMin() || Entry.HasMax()) {
                QCOMPARE(Lines.size(), 2);
                QVERIFY2(Lines[1].startsWith("Accepts "), qPrintable(Lines[1]));
            } else {
                QCOMPARE(Lines.size(), 1);
            }
        }
    }

    // The tip about a held value stays within the field panel, beside the figure, and its
    // wrapped lines fit it.
    void TheHeldTipCoversNoPartOfTheDrawingArea_data()
    {
        // Each value in Beyond has to lie outside its field's range, since the tip shows only for
        // a value that was held. Height is the one field with limits on both sides, hence its two
        // rows. If a limit of the core is raised past the number in a row, that row has to change
        // with it.
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Field");
        QTest::addColumn<QString>("Drawing");
        QTest::addColumn<QString>("Beyond");
        QTest::newRow("tree Age") << "TabSheet2" << "SpinEdit2" << "Panel3" << "25";
        QTest::newRow("RND") << "TabSheet2" << "SpinEdit5" << "Panel3" << "1000001";
        QTest::newRow("Height above") << "TabSheet2" << "SpinEdit7" << "Panel3" << "1000001";
        QTest::newRow("Height below") << "TabSheet2" << "SpinEdit7" << "Panel3" << "-1000001";
        QTest::newRow("dragon Age") << "TabSheet3" << "SpinEdit6" << "Panel6"
                                   << QString::number(figures::DragonAgeMax + 1);
    }
    void TheHeldTipCoversNoPartOfTheDrawingArea()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Field);
        QFETCH(QString, Drawing);
        QFETCH(QString, Beyond);
        ClickPage(Find<QWidget>(Page));
        auto* TheField = Find<TSpinEdit>(Field);
        Replace(TheField, Beyond);
        // The tip is a child object of the field, found by its object name, but a window of its
        // own on the screen. Its geometry() is therefore already in screen coordinates, while the
        // panels have to be mapped by Global before the rectangles can be compared.
        auto* Tip = TheField->findChild<QLabel*>("HeldTip");
        QVERIFY(Tip);
        QVERIFY(Tip->isVisible());
        QVERIFY2(Tip->text().startsWith("Held at "), qPrintable(Tip->text()));
        const auto Global = [](QWidget* Widget) { return QRect(Widget->mapToGlobal(QPoint(0, 0)), Widget->size()); };
        const QRect TipRect = Tip->geometry();
        const QRect Area = Global(Find<QWidget>(Drawing));
        QVERIFY2(!TipRect.intersects(Area), qPrintable(QString("tip (%1, %2) %3x%4, drawing panel (%5, %6) %7x%8")
                                                          .arg(TipRect.x()).arg(TipRect.y()).arg(TipRect.width())
                                                          .arg(TipRect.height()).arg(Area.x()).arg(Area.y())
                                                          .arg(Area.width()).arg(Area.height())));
        QVERIFY(Global(TheField->parentWidget()).contains(TipRect));
        // Every word fits a line of the tip, and every line fits its height.
        const QFontMetrics Metrics(Tip->font());
        // The width left for text after the label's margin on both sides. Lines break only between
        // words, so a single word wider than this would be cut off however tall the tip is.
        const int Room = Tip->contentsRect().width() - 2 * Tip->margin();
        for (const QString& Word : Tip->text().split(u' '))
            QVERIFY2(Metrics.horizontalAdvance(Word) <= Room, qPrintable(Word));
        QVERIFY(Tip->heightForWidth(Tip->width()) <= Tip->height());
    }

    // Goes past both ends of the Height range and reads back the nearer end each time. The colour
    // check at the end backs the missing figure: a tree command would have turned the window to
    // TreeColor.
    void ATreeFieldShowsItsBound()
    {
        Replace(FForm->SpinEdit7, "99999999");
        QCOMPARE(FForm->SpinEdit7->Value(), figures::TreeHeightMax);
        Replace(FForm->SpinEdit7, "-99999999");
        QCOMPARE(FForm->SpinEdit7->Value(), figures::TreeHeightMin);
        // Only the Age field draws.
        QVERIFY(!FForm->Image2->HasFigure());
        QCOMPARE(FForm->Color(), TColorOf(ButtonFace()));
    }

    // The tree page's button stands between the first two fields on the panel but takes no focus,
    // so Tab has to go straight from SpinEdit2 to SpinEdit3.
    void TabGoesThroughTheTreeFieldsInOrder()
    {
        Focus(FForm->SpinEdit2);
        for (TSpinEdit* Next : {FForm->SpinEdit3, FForm->SpinEdit4, FForm->SpinEdit5, FForm->SpinEdit7}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Next);
        }
    }

    void TheButtonsShowNothingAndTakeNoFocus_data()
    {
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Button");
        QTest::addColumn<QString>("Field");
        QTest::newRow("Sierpinski triangle") << "TabSheet1" << "SpeedButton1" << "SpinEdit1";
        QTest::newRow("tree") << "TabSheet2" << "SpeedButton2" << "SpinEdit2";
        QTest::newRow("dragon polyline") << "TabSheet3" << "SpeedButton3" << "SpinEdit6";
    }
    // With neither text nor icon on the button, the tooltip and the accessible name are all that
    // tells a user or a screen reader what it does. The field gets the focus before the click, so
    // the last check shows that the click did not take it away.
    void TheButtonsShowNothingAndTakeNoFocus()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Button);
        QFETCH(QString, Field);
        ClickPage(Find<QWidget>(Page));
        auto* TheButton = Find<TSpeedButton>(Button);
        QVERIFY(TheButton->text().isEmpty());
        QVERIFY(TheButton->icon().isNull());
        QVERIFY(!TheButton->toolTip().isEmpty());
        QVERIFY(!TheButton->accessibleName().isEmpty());
        auto* TheField = Find<TSpinEdit>(Field);
        Focus(TheField);
        const QList<TErrorBox> Boxes = AnsweringErrors([&] { QTest::mouseClick(TheButton, Qt::LeftButton); });
        // value(0) gives an empty box when the list is empty, where an index would be out of
        // range, so the message can be built even when the check passes.
        QVERIFY2(Boxes.isEmpty(), qPrintable(Boxes.value(0).Text));
        QCOMPARE(QApplication::focusWidget(), TheField);
    }

    // F5 presses the shown page's button: the same command, the same random numbers, the same
    // picture name, the same window colour. Two presses, so that the second shows where the
    // first left the random sequence; pressed with the focus in a field other than Age.
    void F5IsAClickOnTheShownPagesButton_data()
    {
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Button");
        QTest::addColumn<QString>("Image");
        QTest::addColumn<QString>("Field");
        QTest::newRow("Sierpinski triangle") << "TabSheet1" << "SpeedButton1" << "Image1" << "SpinEdit1";
        QTest::newRow("tree") << "TabSheet2" << "SpeedButton2" << "Image2" << "SpinEdit5";
        QTest::newRow("dragon polyline") << "TabSheet3" << "SpeedButton3" << "Image3" << "SpinEdit6";
    }
    void F5IsAClickOnTheShownPagesButton()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Button);
        QFETCH(QString, Image);
        QFETCH(QString, Field);
        // What a command leaves behind: the picture, the place in the random sequence, the
        // proposed file name and the window colour. The key and the click count as the same
        // command only if all four agree.
        struct TOutcome {
            QImage Picture;
            std::uint32_t Seed;
            QString Name;
            figures::TColor Color;
        };
        // Opens a window of its own for each way of pressing, so both start from the same random
        // sequence and the same fields. RND is set before the tree's Age because a change of Age
        // draws at once, with the RND that stands there at that moment.
        const auto Press = [&](bool ByKey) {
            OpenForm(HeldFrames);
            // A failed check inside OpenForm only returns from OpenForm, and this lambda has to
            // return an outcome, so it cannot use the checking macros either. Going on without a
            // window would crash further down with no hint of the cause.
            if (QTest::currentTestFailed())
                qFatal("the window did not show");
            ClickPage(Find<QWidget>(Page));
            FForm->SpinEdit5->SetText("10");
            FForm->SpinEdit2->SetText("7");
            FForm->SpinEdit1->SetText("4");
            FForm->SpinEdit6->SetText("9");
            Focus(Find<TSpinEdit>(Field));
            for (int I = 0; I < 2; ++I) {
                if (ByKey)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                else
                    QTest::mouseClick(Find<TSpeedButton>(Button), Qt::LeftButton);
            }
            auto* Area = Find<TPaintBox>(Image);
            auto* Pictures = Area->findChild<TPictureActions*>();
            // The members of a braced list are evaluated from left to right, so the picture is
            // taken before the seed, the name and the colour are read.
            return TOutcome{Shown(Area), FForm->TreeState().Random.Seed(), Pictures->ProposedName(), FForm->Color()};
        };
        const TOutcome ByKey = Press(true);
        // Must come before the next Press, which replaces the window. Without it two empty areas
        // would compare equal and the test would pass with F5 doing nothing.
        QVERIFY(Find<TPaintBox>(Image)->HasFigure());
        const TOutcome ByClick = Press(false);
        RF_COMPARE_PICTURES(ByKey.Picture, ByClick.Picture);
        QCOMPARE(ByKey.Seed, ByClick.Seed);
        QCOMPARE(ByKey.Name, ByClick.Name);
        QCOMPARE(ByKey.Color, ByClick.Color);
        if (Page == "TabSheet2")
            QCOMPARE(ByKey.Seed, SeedAfterTrees({7, 7, 7}));  // the Age typed draws one, the presses two
    }

    // The seed is checked besides the areas because a tree command moves the random sequence on,
    // even one whose picture is never looked at. The end of the test shows that F5 still works in
    // this window and was only without effect on that page.
    void F5OnTheAboutPageDoesNothing()
    {
        ClickPage(FForm->TabSheet4);
        const std::uint32_t Seed = FForm->TreeState().Random.Seed();
        QTest::keyClick(FForm.get(), Qt::Key_F5);
        // The wait lets a drawing started by mistake finish, so that it cannot go unnoticed by
        // arriving after the check.
        for (TPaintBox* Area : {FForm->Image1, FForm->Image2, FForm->Image3}) {
            Area->WaitForDrawing();
            QVERIFY(!Area->HasFigure());
        }
        QCOMPARE(FForm->TreeState().Random.Seed(), Seed);
        QCOMPARE(FForm->Color(), TColorOf(ButtonFace()));
        // Back on the tree page, F5 draws there again.
        ClickPage(FForm->TabSheet2);
        Focus(FForm->SpinEdit2);
        QTest::keyClick(FForm->SpinEdit2, Qt::Key_F5);
        FForm->Image2->WaitForDrawing();
        QVERIFY(FForm->Image2->HasFigure());
    }

    void TheSierpinskiButtonDrawsTheTriangle()
    {
        ClickPage(FForm->TabSheet1);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(FForm->Image1->size(), 1));
    }

    void EveryChangeOfTheSierpinskiAgeRedraws_data()
    {
        QTest::addColumn<QString>("Typed");  // after selecting the whole text; empty for none
        QTest::addColumn<int>("Key");        // then pressed; 0 for none
        QTest::addColumn<int>("Age");
        QTest::newRow("up arrow key") << "" << int(Qt::Key_Up) << 2;
        QTest::newRow("down arrow key") << "" << int(Qt::Key_Down) << 0;
        QTest::newRow("typed digit") << "4" << 0 << 4;
        QTest::newRow("typed negative") << "-3" << 0 << -3;
        QTest::newRow("emptied") << "" << int(Qt::Key_Backspace) << 0;
        QTest::newRow("lone minus") << "-" << 0 << 0;
        QTest::newRow("decimal separator") << QLocale().decimalPoint() << 0 << 0;
    }
    // Selecting the whole text first makes the typed characters replace the initial 1; without it
    // a typed 4 would become part of a two-digit number. The arrow keys step from 1 to 2 or to 0,
    // and a text that is no number, such as a lone minus, has to read as 0 and still draw.
    void EveryChangeOfTheSierpinskiAgeRedraws()
    {
        QFETCH(QString, Typed);
        QFETCH(int, Key);
        QFETCH(int, Age);
        ClickPage(FForm->TabSheet1);
        Focus(FForm->SpinEdit1);
        QTest::keyClick(FForm->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(FForm->SpinEdit1, Typed);
        if (Key)
            QTest::keyClick(FForm->SpinEdit1, Qt::Key(Key));
        QCOMPARE(FForm->SpinEdit1->Value(), Age);
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(FForm->Image1->size(), Age));
    }

    void TheSierpinskiArrowButtonsRedrawAtEachStep()
    {
        ClickPage(FForm->TabSheet1);
        TSpinEdit* Field = FForm->SpinEdit1;
        // The style works out the place of the up arrow from this option, so it has to describe
        // the field with its frame and with all its parts. Otherwise the computed centre could
        // miss the arrow and the clicks would land in the text.
        QStyleOptionSpinBox Option;
        Option.initFrom(Field);
        Option.subControls = QStyle::SC_All;
        Option.frame = true;
        const QPoint Up = Field->style()->subControlRect(QStyle::CC_SpinBox, &Option, QStyle::SC_SpinBoxUp, Field).center();
        // The field starts at 1, so the three clicks give 2, 3 and 4. The picture is compared
        // after each one, which would catch a redraw that lags one step behind.
        for (int Age = 2; Age <= 4; ++Age) {
            QTest::mouseClick(Field, Qt::LeftButton, Qt::NoModifier, Up);
            QCOMPARE(Field->Value(), Age);
            RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(FForm->Image1->size(), Age));
        }
    }

    // The page is left and entered again with no command in between, so whatever the area shows
    // afterwards was kept from before. It has to be plain button face.
    void LeavingThePageErasesTheFigure()
    {
        ClickPage(FForm->TabSheet1);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        ClickPage(FForm->TabSheet3);
        ClickPage(FForm->TabSheet1);
        QVERIFY(!FForm->Image1->HasFigure());
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Filled(FForm->Image1->size(), ButtonFace()));
    }

    void ResizingErasesAndTheNextCommandClearsTheWholeArea()
    {
        ClickPage(FForm->TabSheet1);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        FForm->resize(900, 650);
        // The page control keeps 4 pixels round its pages and 20 for the tabs; the panels
        // take 65 and the bevel 2.
        const QSize Enlarged(900 - 8 - 65 - 2, 650 - 24 - 2);
        // Here the area comes to 900 - 8 - 65 - 2 = 825 by 650 - 24 - 2 = 624. The new size
        // arrives through events, so it is waited for, and the checks after it depend on that.
        QTRY_COMPARE(FForm->Image1->size(), Enlarged);
        QVERIFY(!FForm->Image1->HasFigure());
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Filled(Enlarged, ButtonFace()));
        // The same Age as before on a larger area. The comparison covers all of it, so a strip
        // left uncleared at the right or the bottom would fail.
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(Enlarged, 1));
    }

    void AShrunkAreaCutsTheFigure()
    {
        ClickPage(FForm->TabSheet1);
        FForm->resize(400, 300);
        // 325x274. The expected picture is drawn on a canvas of just this size, so parts of the
        // figure that fall outside are missing from both images in the same way.
        const QSize Shrunk(400 - 8 - 65 - 2, 300 - 24 - 2);
        QTRY_COMPARE(FForm->Image1->size(), Shrunk);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(Shrunk, 1));
    }

    void MinimisingErasesTheFigure()
    {
        ClickPage(FForm->TabSheet1);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        FForm->showMinimized();
        // The window system reports the minimising through an event, so the figure may still be
        // there right after the call. The window then has to be back on the screen before its area
        // is compared.
        QTRY_VERIFY(!FForm->Image1->HasFigure());
        FForm->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Filled(FForm->Image1->size(), ButtonFace()));
    }

    void TheWindowColourShowsOnlyWhereNothingHasItsOwn()
    {
        const QColor Other(0x99, 0x66, 0x33);
        // Read before the colour changes, so that the fields are compared with what they had and
        // not with a fixed colour.
        const QColor FieldBase = FForm->SpinEdit1->palette().color(QPalette::Base);
        FForm->SetColor(TColorOf(Other));
        QCOMPARE(FForm->Color(), TColorOf(Other));
        // The cast gives the braced list one element type; the page control has a class of its
        // own, and without the cast the type of the list could not be deduced.
        for (QWidget* Follows : {static_cast<QWidget*>(FForm->PageControl1), FForm->TabSheet1, FForm->TabSheet2,
                                 FForm->TabSheet3, FForm->TabSheet4})
            QCOMPARE(Follows->palette().color(QPalette::Window), Other);
        for (TPanel* Keeps : {FForm->Panel1, FForm->Panel2, FForm->Panel3, FForm->Panel4, FForm->Panel5, FForm->Panel6})
            QCOMPARE(Keeps->palette().color(QPalette::Window), ButtonFace());
        for (TSpinEdit* Field : FForm->findChildren<TSpinEdit*>())
            QCOMPARE(Field->palette().color(QPalette::Base), FieldBase);

        // On the screen: the tab row and the border round the pages take the colour; the
        // panels cover their pages and stay button face.
        const QImage Window = FForm->grab().toImage();
        // The three points lie where only the page control paints: to the right of the tabs in
        // their row, then in the 4-pixel border at the left and at the bottom. Moving them further
        // in would hit a page or a panel.
        QCOMPARE(Window.pixelColor(FForm->width() - 3, 5), Other);
        QCOMPARE(Window.pixelColor(1, FForm->height() / 2), Other);
        QCOMPARE(Window.pixelColor(FForm->width() / 2, FForm->height() - 2), Other);
        const QImage Fields = Shown(FForm->Panel4);
        QCOMPARE(Fields.pixelColor(30, Fields.height() - 10), ButtonFace());
        RF_COMPARE_PICTURES(Shown(FForm->Image2), Filled(FForm->Image2->size(), ButtonFace()));
    }

    void TheTreeCommandTurnsTheWindowColour15_data()
    {
        QTest::addColumn<QString>("Age");
        QTest::addColumn<QString>("Rnd");
        QTest::newRow("initial fields") << "" << "";
        QTest::newRow("Age 0") << "0" << "";
        QTest::newRow("negative RND") << "" << "-1";
    }
    // An empty Age means a click on the button; any other Age is put into the field, whose change
    // runs the command by itself. RND goes in before either, since the drawing reads it and its
    // own change draws nothing. Age 0 and a negative RND have to colour the window and raise no
    // error box like any other value.
    void TheTreeCommandTurnsTheWindowColour15()
    {
        QFETCH(QString, Age);
        QFETCH(QString, Rnd);
        if (!Rnd.isEmpty())
            Replace(FForm->SpinEdit5, Rnd);
        const QList<TErrorBox> Boxes = AnsweringErrors([&] {
            if (Age.isEmpty())
                QTest::mouseClick(FForm->SpeedButton2, Qt::LeftButton);
            else
                Replace(FForm->SpinEdit2, Age);
        });
        QVERIFY2(Boxes.isEmpty(), qPrintable(Boxes.value(0).Text));
        QCOMPARE(FForm->Color(), TreeColor);
        QCOMPARE(FForm->TabSheet2->palette().color(QPalette::Window), QColor(15, 0, 0));
        QCOMPARE(FForm->Panel3->palette().color(QPalette::Window), ButtonFace());
        // Only Age and RND are read from the window. The other members keep their defaults, which
        // therefore have to match the initial angles and height of the window's fields.
        figures::TTreeFields Fields;
        Fields.Age = FForm->SpinEdit2->Value();
        Fields.RND = FForm->SpinEdit5->Value();
        RF_COMPARE_PICTURES(Shown(FForm->Image2), Expected(FForm->Image2->size(), [&](figures::TRasterCanvas& Canvas, int W, int H) {
                     figures::TTreeState Fresh;
                     figures::RunTree(Canvas, W, H, Fields, Fresh);
                 }));
    }

    // Age is set last because its change draws with whatever the other fields hold. The changes
    // before it draw nothing, so the first tree still starts at the beginning of the random
    // sequence, as Fresh does.
    void TheTreeCommandDrawsFromEveryField()
    {
        Replace(FForm->SpinEdit3, "30");
        Replace(FForm->SpinEdit4, "10");
        Replace(FForm->SpinEdit5, "7");
        Replace(FForm->SpinEdit7, "100");
        Replace(FForm->SpinEdit2, "6");
        figures::TTreeFields Fields;
        Fields.Age = 6;
        Fields.LeftAngle = 30;
        Fields.RightAngle = 10;
        Fields.RND = 7;
        Fields.Height = 100;
        const QImage First = Expected(FForm->Image2->size(), [&](figures::TRasterCanvas& Canvas, int W, int H) {
            figures::TTreeState Fresh;
            figures::RunTree(Canvas, W, H, Fields, Fresh);
        });
        RF_COMPARE_PICTURES(Shown(FForm->Image2), First);
        // The next press goes on with the random sequence where the first left it.
        QTest::mouseClick(FForm->SpeedButton2, Qt::LeftButton);
        // Both runs share one state, and the first is there to move the random sequence to where
        // the second press finds it.
        const QImage Second = Expected(FForm->Image2->size(), [&](figures::TRasterCanvas& Canvas, int W, int H) {
            figures::TTreeState Fresh;
            figures::RunTree(Canvas, W, H, Fields, Fresh);
            figures::RunTree(Canvas, W, H, Fields, Fresh);
        });
        // With RND 7 the two trees have to differ. If they were equal, the comparison below could
        // not tell a continued sequence from one that starts over at each press.
        QVERIFY(Second != First);
        RF_COMPARE_PICTURES(Shown(FForm->Image2), Second);
    }

    // Goes from Age 1 up to 2 and then down twice to 0, so the button and both arrow keys are
    // covered. Only the last picture is compared after the two steps down, and nothing of the Age
    // 1 drawing between them may remain in it.
    void TheDragonCommandDraws()
    {
        ClickPage(FForm->TabSheet3);
        const auto Dragon = [this](int Age) {
            return Expected(FForm->Image3->size(), [Age](figures::TRasterCanvas& Canvas, int W, int H) {
                figures::RunDragon(Canvas, W, H, Age);
            });
        };
        QTest::mouseClick(FForm->SpeedButton3, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image3), Dragon(1));
        Focus(FForm->SpinEdit6);
        QTest::keyClick(FForm->SpinEdit6, Qt::Key_Up);
        RF_COMPARE_PICTURES(Shown(FForm->Image3), Dragon(2));
        QTest::keyClick(FForm->SpinEdit6, Qt::Key_Down);
        QTest::keyClick(FForm->SpinEdit6, Qt::Key_Down);
        QCOMPARE(FForm->SpinEdit6->Value(), 0);
        RF_COMPARE_PICTURES(Shown(FForm->Image3), Dragon(0));
    }

    void ATypedAgeAboveTheBoundShowsAndDrawsTheBound_data()
    {
        QTest::addColumn<QString>("Page");
        QTest::addColumn<QString>("Field");
        QTest::addColumn<int>("Bound");
        QTest::newRow("tree") << "TabSheet2" << "SpinEdit2" << figures::TreeAgeMax;
        QTest::newRow("dragon polyline") << "TabSheet3" << "SpinEdit6" << figures::DragonAgeMax;
    }
    // Bound + 1 is typed key by key, so the field passes through a valid number first: for the
    // tree, 2 draws Age 2, then 25 is over the limit and is held at 24. Both the text and the
    // value must show the bound, and the area must show the later drawing and not the earlier one.
    void ATypedAgeAboveTheBoundShowsAndDrawsTheBound()
    {
        QFETCH(QString, Page);
        QFETCH(QString, Field);
        QFETCH(int, Bound);
        ClickPage(Find<QWidget>(Page));
        // A one-pixel trunk keeps the deepest tree quick, and its tips still wander a pixel
        // further with every generation: Age 24 and Age 2 are different pictures.
        Replace(FForm->SpinEdit7, "1");
        auto* Age = Find<TSpinEdit>(Field);
        Focus(Age);
        QTest::keyClick(Age, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Age, QString::number(Bound + 1));
        QCOMPARE(Age->Text(), QString::number(Bound));
        QCOMPARE(Age->Value(), Bound);
        const bool IsTree = Field == "SpinEdit2";
        TPaintBox* Box = IsTree ? FForm->Image2 : FForm->Image3;
        // Draws the expected figure for any Age at the size of the area under test. It is used
        // twice, for the bound and for Age 2, to prove that the two pictures can be told apart.
        const auto Picture = [&](int AgeDrawn) {
            return Expected(Box->size(), [&](figures::TRasterCanvas& Canvas, int W, int H) {
                figures::TTreeFields Tree;
                Tree.Age = AgeDrawn;
                Tree.Height = 1;
                // RND 0: every tree of these fields is the same, wherever the sequence stands.
                figures::TTreeState Fresh;
                if (IsTree)
                    figures::RunTree(Canvas, W, H, Tree, Fresh);
                else
                    figures::RunDragon(Canvas, W, H, AgeDrawn);
            });
        };
        const QImage Wanted = Picture(Bound);
        // The first digit typed drew Age 2: the bound must show as something else.
        QVERIFY(Wanted != Picture(2));
        RF_COMPARE_PICTURES(Shown(Box), Wanted);
    }

    // The box ends its text with a full stop: one is added where the message has none, also to an
    // empty message, and a message that already ends in one gets no second.
    void AFailingCommandShowsAnErrorBoxAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<bool>("ByField");
        QTest::newRow("no full stop, from the button") << "Drawing failed" << "Drawing failed." << false;
        QTest::newRow("no full stop, from the field") << "Drawing failed" << "Drawing failed." << true;
        QTest::newRow("with a full stop") << "Drawing failed." << "Drawing failed." << false;
        QTest::newRow("empty") << "" << "." << false;
    }
    void AFailingCommandShowsAnErrorBoxAndTheProgramGoesOn()
    {
        QFETCH(QString, Message);
        QFETCH(QString, Text);
        QFETCH(bool, ByField);
        ClickPage(FForm->TabSheet1);
        // The hook makes the command throw. It holds its own copy of the message because the
        // window keeps it until another is set, and both the button and the field go through the
        // same command.
        FForm->SetCommandHook([Message] { throw std::runtime_error(Message.toStdString()); });
        const QList<TErrorBox> Boxes = AnsweringErrors([&] {
            if (ByField) {
                Focus(FForm->SpinEdit1);
                QTest::keyClick(FForm->SpinEdit1, Qt::Key_Up);
            } else {
                QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
            }
        });
        // Exactly one box, so a failure is not reported twice. The check also guards the indexing
        // below, as the test stops here if the list is empty.
        QCOMPARE(Boxes.size(), 1);
        QCOMPARE(Boxes[0].Title, QString("recursive-figures"));
        QCOMPARE(Boxes[0].Text, Text);
        QCOMPARE(Boxes[0].Icon, QMessageBox::Critical);
        QCOMPARE(Boxes[0].Buttons, 1);
        // Qt returns null when no override cursor is set, so a busy cursor left behind by the
        // exception would be found here.
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // With the hook gone the same window has to draw normally again. The Age is read from the
        // field because the row that pressed the up arrow has moved it from 1 to 2, while the
        // others left it at 1.
        FForm->SetCommandHook(nullptr);
        QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
        RF_COMPARE_PICTURES(Shown(FForm->Image1), Sierpinski(FForm->Image1->size(), FForm->SpinEdit1->Value()));
    }
};

// The test class is declared in a .cpp file, so the meta-object code that moc makes for it has to
// be included after the class, as is done at the very end.
RF_TEST_MAIN(TForm1Tests)
#include "Form1Tests.moc"
