/*
 * Checks the labels on one page of the window: their texts, places, fonts and the colour behind
 * them, before and after a tree is drawn. A fresh form is opened for each test and destroyed after
 * it, so a colour left by one test can't reach the next. Labels are found by object name; geometry
 * and fonts are read from the widgets, while colours are counted in a rendered picture of the
 * page.
 */
#include "Colors.h"
#include "FlatTabBar.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "SpeedButton.h"
#include "TestMain.h"
#include "Unit1.h"

#include <QFontInfo>
#include <QLabel>

#include <memory>

class TAboutPageTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    // Null when the page has no label of that name, so the tests of places check the result before
    // using it.
    QLabel* Label(const QString& Name) const { return FForm->TabSheet4->findChild<QLabel*>(Name); }

    // The share of a label's area that shows Color.
    double Share(QLabel* Label, QColor Color) const
    {
        // A label's geometry is in its parent's coordinates; it fits the page's picture because
        // the labels are direct children of the page.
        const QImage Page = Shown(FForm->TabSheet4);
        const QRect Area = Label->geometry();
        int Count = 0;
        // QRect's bottom and right are the last row and column inside, hence <=: a label 86 high
        // at 152 covers rows 152 to 237.
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            for (int X = Area.left(); X <= Area.right(); ++X)
                Count += Page.pixel(X, Y) == Color.rgb();
        // Without the conversion to double, integer division would make every share below one 0.
        return double(Count) / (Area.width() * Area.height());
    }

private slots:
    void init()
    {
        OpenForm();
    }

    void cleanup() { FForm.reset(); }

    void HoldsSixLabelsOnThePage()
    {
        const QList<QLabel*> Labels = FForm->TabSheet4->findChildren<QLabel*>();
        QCOMPARE(Labels.size(), 6);
        // findChildren also searches nested widgets, so the count alone would let a label inside
        // another one pass.
        for (QLabel* Each : Labels)
            QCOMPARE(Each->parentWidget(), FForm->TabSheet4);
    }

    void PlacesTheCreditLinesInTheWindowFont_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QPoint>("Position");
        QTest::addColumn<QString>("Contains");
        QTest::newRow("credit") << "Label6" << QPoint(8, 16) << "the Recursive Figures authors";
        QTest::newRow("institution and group") << "Label7" << QPoint(8, 32) << "group";
        QTest::newRow("title") << "Label9" << QPoint(8, 48) << "\"Recursive Figures\"";
    }
    void PlacesTheCreditLinesInTheWindowFont()
    {
        QFETCH(QString, Name);
        QFETCH(QPoint, Position);
        QFETCH(QString, Contains);
        QLabel* Line = Label(Name);
        QVERIFY(Line);
        QCOMPARE(Line->pos(), Position);
        QVERIFY2(Line->text().contains(Contains), qPrintable(Line->text()));
        QCOMPARE(Line->font(), FForm->font());
        // Neither cut off nor stretched: exactly the size its text asks for.
        QCOMPARE(Line->size(), Line->sizeHint());
        QVERIFY(!Line->autoFillBackground());
    }

    // The row test above only looks for the title within the text; here nothing may stand outside
    // the quotes.
    void TheTitleStandsInDoubleQuotes()
    {
        QCOMPARE(Label("Label9")->text(), QString("\"Recursive Figures\""));
    }

    void PlacesTheAddressesInLargeUnderlinedLetters_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QPoint>("Position");
        QTest::newRow("first") << "Label12" << QPoint(40, 152);
        QTest::newRow("second") << "Label10" << QPoint(40, 240);
        QTest::newRow("third") << "Label11" << QPoint(40, 328);
    }
    void PlacesTheAddressesInLargeUnderlinedLetters()
    {
        QFETCH(QString, Name);
        QFETCH(QPoint, Position);
        QLabel* Address = Label(Name);
        QVERIFY(Address);
        QCOMPARE(Address->pos(), Position);
        QCOMPARE(Address->text(), QString("recursive.example.org"));
        // QFontInfo describes the font actually matched, not the one requested, so a substituted
        // face fails here.
        const QFontInfo Font(Address->font());
        QVERIFY2(Font.family().startsWith("P052"), qPrintable(Font.family()));
        QCOMPARE(Font.pixelSize(), 64);
        QVERIFY(Font.underline());
        QVERIFY(!Font.bold());
        QCOMPARE(Address->size(), Address->sizeHint());
        // About 620 x 86 in the face the layout was made with.
        QVERIFY2(Address->width() >= 600 && Address->width() <= 640, qPrintable(QString::number(Address->width())));
        QVERIFY2(Address->height() >= 80 && Address->height() <= 96, qPrintable(QString::number(Address->height())));
    }

    void TheWholePageIsButtonFaceBeforeAnyTree()
    {
        ClickPage(FForm->TabSheet4);
        const QImage Page = Shown(FForm->TabSheet4);
        // This point is left of and above every label, which start at 8, 16 or further in, so it
        // shows the page's own ground.
        QCOMPARE(Page.pixel(2, 2), ButtonFace().rgb());
        // Letters cover part of each label, so more than half is asked for, not all.
        for (const char* Name : {"Label6", "Label7", "Label9", "Label12", "Label10", "Label11"})
            QVERIFY2(Share(Label(Name), ButtonFace()) > 0.5, Name);
    }

    void AfterATreeTheCreditLinesTurnNearlyBlackAndTheAddressesStayGrey()
    {
        QTest::mouseClick(FForm->SpeedButton2, Qt::LeftButton);
        ClickPage(FForm->TabSheet4);
        const QColor Tree(15, 0, 0);
        QCOMPARE(Shown(FForm->TabSheet4).pixel(2, 2), Tree.rgb());
        for (const char* Name : {"Label6", "Label7", "Label9"}) {
            QVERIFY2(Share(Label(Name), Tree) > 0.5, Name);
            // The share is exactly zero only when no pixel matches; a single grey one fails.
            QCOMPARE(Share(Label(Name), ButtonFace()), 0.0);
        }
        for (const char* Name : {"Label12", "Label10", "Label11"}) {
            QVERIFY2(Share(Label(Name), ButtonFace()) > 0.5, Name);
            QCOMPARE(Share(Label(Name), Tree), 0.0);
        }
    }
};

// The moc include has to follow the class, since a Q_OBJECT class is declared in this source file.
RF_TEST_MAIN(TAboutPageTests)
#include "AboutPageTests.moc"
