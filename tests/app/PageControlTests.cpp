/*
 * Drives the form's page control from outside, by key and mouse, and checks which page comes up.
 * Every test gets a fresh form from init and drops it in cleanup, so pages and fields start alike
 * for each row. Pages are counted from 0, and ActiveIndex turns the active page back into such a
 * number for the comparisons. The figure test goes through a field, since setting the Age there
 * draws.
 */
#include "Colors.h"
#include "FlatTabBar.h"
#include "FormFixture.h"
#include "Helpers.h"
#include "PageControl.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"


#include <QToolButton>

#include <memory>

class TPageControlTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    // Compares page pointers. -1 means that the active page is none of the control's; no expected
    // index is -1, so the comparison then fails.
    int ActiveIndex() const
    {
        for (int I = 0; I < FForm->PageControl1->PageCount(); ++I)
            if (FForm->PageControl1->Page(I) == FForm->PageControl1->ActivePage())
                return I;
        return -1;
    }

private slots:
    void init()
    {
        OpenForm();
        Activate();
    }

    void cleanup() { FForm.reset(); }

    // Pages by index from 0; Focus is the field that has the focus, or none.
    void TheKeysTurnThePagesFromAnyControlAndWrap_data()
    {
        QTest::addColumn<int>("From");
        QTest::addColumn<QString>("Focus");
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<int>("To");
        const int Ctrl = Qt::ControlModifier, CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Rows run over pages 0 to 3: a step on from 3 gives 0, a step back from 0 gives 3.
        QTest::newRow("Ctrl+Tab in the tree's Age") << 1 << "SpinEdit2" << int(Qt::Key_Tab) << Ctrl << 2;
        QTest::newRow("Ctrl+Tab in the tree's RND") << 1 << "SpinEdit5" << int(Qt::Key_Tab) << Ctrl << 2;
        QTest::newRow("Ctrl+Tab on the About page, round to the first") << 3 << "" << int(Qt::Key_Tab) << Ctrl << 0;
        QTest::newRow("Ctrl+PageDown in the dragon's Age") << 2 << "SpinEdit6" << int(Qt::Key_PageDown) << Ctrl << 3;
        QTest::newRow("Ctrl+PageUp on the first page, round to the last")
            << 0 << "SpinEdit1" << int(Qt::Key_PageUp) << Ctrl << 3;
        QTest::newRow("Ctrl+Shift+Tab as X sends it, Backtab") << 1 << "SpinEdit3" << int(Qt::Key_Backtab) << CtrlShift << 0;
        QTest::newRow("Ctrl+Shift+Tab as a plain Tab with Shift") << 0 << "SpinEdit1" << int(Qt::Key_Tab) << CtrlShift << 3;
    }
    void TheKeysTurnThePagesFromAnyControlAndWrap()
    {
        QFETCH(int, From);
        QFETCH(QString, Focus);
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        QFETCH(int, To);
        // The page is turned first, because a field on a hidden page cannot take the focus.
        FForm->PageControl1->SetActivePage(FForm->PageControl1->Page(From));
        QWidget* Target = FForm.get();
        if (!Focus.isEmpty()) {
            Target = FForm->findChild<TSpinEdit*>(Focus);
            // Qualified, because the fetched string Focus hides the fixture's method of that name.
            TFormFixture::Focus(Target);
        }
        // A null string stands for no field, and the check at the end is then skipped.
        const QString Text = Target == FForm.get() ? QString() : static_cast<TSpinEdit*>(Target)->Text();
        QTest::keyClick(Target, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
        QCOMPARE(ActiveIndex(), To);
        QVERIFY(FForm->PageControl1->Page(To)->isVisible());
        // The keys changed no field on the way.
        if (!Text.isNull())
            QCOMPARE(static_cast<TSpinEdit*>(Target)->Text(), Text);
    }

    void LeavingAPageByKeyErasesItsFigure()
    {
        FForm->SpinEdit2->setFocus();
        FForm->SpinEdit2->SetText("5");
        QVERIFY(FForm->Image2->HasFigure());
        QTest::keyClick(FForm->SpinEdit2, Qt::Key_Tab, Qt::ControlModifier);
        // Sent to the form: the Age field now lies on a hidden page. The two keys go from page 1
        // to 2 and back to 1.
        QTest::keyClick(FForm.get(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(FForm->PageControl1->ActivePage(), FForm->TabSheet2);
        QVERIFY(!FForm->Image2->HasFigure());
        RF_COMPARE_PICTURES(Shown(FForm->Image2), Filled(FForm->Image2->size(), ButtonFace()));
    }

    void InANarrowWindowTheRowsArrowsBringEveryTabIntoReach()
    {
        FForm->resize(300, 400);
        TFlatTabBar* Row = FForm->PageControl1->TabBar();
        QTRY_COMPARE(Row->width(), 300);
        QList<QToolButton*> Arrows = Row->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(Arrows.size(), 2);
        // The order of children says nothing of their place, so they are sorted by x: the left
        // arrow comes first.
        std::sort(Arrows.begin(), Arrows.end(), [](QToolButton* A, QToolButton* B) { return A->x() < B->x(); });
        QVERIFY(Arrows[0]->isVisible() && Arrows[1]->isVisible());
        // Tabs can be clicked from x 0 up to Free - 1; from Free on the arrows lie over them.
        const int Free = Arrows[0]->x();
        // Each tab in turn, scrolled to with the arrows and clicked where it shows.
        for (int Index = 0; Index < Row->count(); ++Index) {
            // At most ten clicks each way, so a row that does not scroll fails the check below
            // instead of looping for ever.
            for (int Clicks = 0; Clicks < 10 && Row->tabRect(Index).left() < 0; ++Clicks)
                QTest::mouseClick(Arrows[0], Qt::LeftButton);
            for (int Clicks = 0; Clicks < 10 && Row->tabRect(Index).right() >= Free; ++Clicks)
                QTest::mouseClick(Arrows[1], Qt::LeftButton);
            const QRect Tab = Row->tabRect(Index);
            QVERIFY2(Tab.left() >= 0 && Tab.right() < Free, qPrintable(QString("tab %1 stays out of reach").arg(Index)));
            QTest::mouseClick(Row, Qt::LeftButton, Qt::NoModifier, Tab.center());
            QCOMPARE(ActiveIndex(), Index);
        }
        // Wide again, the row needs no arrows.
        FForm->resize(717, 506);
        QTRY_VERIFY(!Arrows[0]->isVisible() && !Arrows[1]->isVisible());
    }
};

RF_TEST_MAIN(TPageControlTests)
#include "PageControlTests.moc"
