#include "Answering.h"
#include "FlatTabBar.h"
#include "FormFixture.h"
#include "PageControl.h"
#include "SpinEdit.h"
#include "TestMain.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QMenu>

// Where the keyboard's focus goes as the window opens and its pages turn, and the keys that
// open the drawing area's menu.
class TKeyboardTests : public QObject, protected TFormFixture {
    Q_OBJECT

private:
    // The entries of the menu that Keys bring up, sent to the control with the focus; empty when
    // no menu came up, and "(a field's own menu)" when the field's text menu did.
    QStringList MenuByKeys(const QKeySequence& Keys)
    {
        QStringList Seen;
        Answering<QMenu>(
            [&] {
                QTest::keySequence(QApplication::focusWidget(), Keys);
                QApplication::processEvents();
            },
            [&Seen, this](QMenu* Menu) {
                if (FForm->isAncestorOf(Menu->parentWidget()) && !qobject_cast<QLineEdit*>(Menu->parentWidget()))
                    for (const QAction* Entry : Menu->actions())
                        Seen << Entry->text() + QStringLiteral(" @") + Menu->parentWidget()->objectName();
                else
                    Seen << QStringLiteral("(a field's own menu)");
                Menu->close();
            });
        return Seen;
    }

private slots:
    void init() { OpenForm(HeldFrames); }
    void cleanup() { FForm.reset(); }

    // As the window opens the tree page's first field, Age, has the focus: a digit typed at once
    // goes into it (and, Age changed, draws).
    void TheFrontPagesFirstFieldHasTheFocusAtStart()
    {
        Activate();
        QVERIFY(FForm->SpinEdit2->hasFocus());
        QVERIFY(!FForm->Image2->HasFigure());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(FForm->SpinEdit2->Text(), QString("7"));
        QVERIFY(FForm->Image2->HasFigure());
        // Tab goes on to the page's next field, not to the tab row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(FForm->SpinEdit3->hasFocus());
    }

    // However the page is turned, its first field takes the focus; the About page, without
    // fields, takes it itself. Turned from the tab row's own arrow keys, the row keeps it.
    void ThePageShownGivesItsFirstFieldTheFocus_data()
    {
        QTest::addColumn<QString>("How");
        QTest::newRow("a tab clicked") << "click";
        QTest::newRow("Ctrl+Tab") << "keys";
        QTest::newRow("from the program") << "program";
    }
    void ThePageShownGivesItsFirstFieldTheFocus()
    {
        QFETCH(QString, How);
        Activate();
        Focus(FForm->SpinEdit4);
        const QList<std::pair<QWidget*, QWidget*>> Turns = {{FForm->TabSheet3, FForm->SpinEdit6},
                                                            {FForm->TabSheet4, FForm->TabSheet4},
                                                            {FForm->TabSheet1, FForm->SpinEdit1},
                                                            {FForm->TabSheet2, FForm->SpinEdit2}};
        for (const auto& [Page, First] : Turns) {
            if (How == "click")
                ClickPage(Page);
            else if (How == "keys")
                while (FForm->PageControl1->ActivePage() != Page)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            else
                FForm->PageControl1->SetActivePage(Page);
            QVERIFY2(First->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        }
    }
    void TheTabRowKeepsTheFocusWhileItsArrowsTurnThePages()
    {
        Activate();
        Focus(FForm->PageControl1->TabBar());
        QTest::keyClick(FForm->PageControl1->TabBar(), Qt::Key_Right);
        QCOMPARE(FForm->PageControl1->ActivePage(), FForm->TabSheet3);
        QVERIFY(FForm->PageControl1->TabBar()->hasFocus());
    }

    // Shift+F10 and the Menu key open the area's menu from the page's fields and from the area;
    // from the tab row they open none.
    void TheMenuKeysOpenTheAreasMenu_data()
    {
        QTest::addColumn<QKeySequence>("Keys");
        QTest::newRow("Shift+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::newRow("Menu") << QKeySequence(Qt::Key_Menu);
    }
    void TheMenuKeysOpenTheAreasMenu()
    {
        QFETCH(QKeySequence, Keys);
        Activate();
        const auto Menu = [](const QString& Area) {
            return QStringList{"Draw @" + Area, "Copy Picture @" + Area, QString::fromUtf8("Save Picture As… @") + Area,
                               QString::fromUtf8("Print… @") + Area};
        };
        Focus(FForm->SpinEdit7);
        QCOMPARE(MenuByKeys(Keys), Menu("Image2"));
        Activate();
        ShowPageOf(FForm->Image3);
        QCOMPARE(MenuByKeys(Keys), Menu("Image3"));
        Activate();
        FForm->Image1->setFocusPolicy(Qt::ClickFocus);
        ShowPageOf(FForm->Image1);
        Focus(FForm->Image1);
        QCOMPARE(MenuByKeys(Keys), Menu("Image1"));
        Activate();
        Focus(FForm->PageControl1->TabBar());
        QCOMPARE(MenuByKeys(Keys), QStringList());
    }

    // Under X the Menu key also sends a context menu event to the control with the focus, which
    // a field would answer with its text menu: on a figure page it opens the area's menu.
    void ThePlatformsKeyboardMenuEventOpensTheAreasMenu()
    {
        Activate();
        Focus(FForm->SpinEdit3);
        QStringList Seen;
        Answering<QMenu>(
            [] {
                QWidget* Field = QApplication::focusWidget();
                QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(5, 5), Field->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(Field, &Event);
            },
            [&Seen](QMenu* Menu) {
                Seen << Menu->parentWidget()->objectName();
                Menu->close();
            });
        QCOMPARE(Seen, QStringList{"Image2"});
    }
};

RF_TEST_MAIN(TKeyboardTests)
#include "KeyboardTests.moc"
