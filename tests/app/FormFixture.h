#pragma once

#include "FlatTabBar.h"
#include "Helpers.h"
#include "PageControl.h"
#include "Unit1.h"

#include <QClipboard>
#include <QTest>

#include <memory>
#include <optional>

// A frame interval no test outlasts: a drawing shows no frames, and is shown once a test waits
// for it (Shown, WaitForDrawing) or asks for its picture.
inline constexpr int HeldFrames = 60 * 60 * 1000;

// The window each test starts from, and the ways the tests reach into it as a user would.
class TFormFixture {
protected:
    std::unique_ptr<TForm1> FForm;

    // A fresh window starts its pages' states afresh, as at program start. With a
    // FrameInterval its drawing areas show their drawings that often; without one they keep
    // the window's own.
    void OpenForm(std::optional<int> FrameInterval = std::nullopt)
    {
        FForm = std::make_unique<TForm1>();
        if (FrameInterval)
            SetFrameIntervals(FForm.get(), *FrameInterval);
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }

    // The window's control of that layout name; a test of a name the window lacks stops here.
    template <class T>
    T* Find(const QString& Name) const
    {
        T* Widget = FForm->findChild<T*>(Name);
        if (!Widget)
            qFatal("no control %s", qPrintable(Name));
        return Widget;
    }

    // Shows Page by a click on its tab.
    void ClickPage(QWidget* Page)
    {
        TPageControl* Pages = FForm->PageControl1;
        for (int I = 0; I < Pages->PageCount(); ++I)
            if (Pages->Page(I) == Page)
                QTest::mouseClick(Pages->TabBar(), Qt::LeftButton, Qt::NoModifier, Pages->TabBar()->tabRect(I).center());
        QVERIFY(Page->isVisible());
    }

    // Shows the page that holds Widget, as the program itself would.
    void ShowPageOf(QWidget* Widget)
    {
        for (int I = 0; I < FForm->PageControl1->PageCount(); ++I)
            if (FForm->PageControl1->Page(I)->isAncestorOf(Widget))
                FForm->PageControl1->SetActivePage(FForm->PageControl1->Page(I));
        QVERIFY(Widget->isVisible());
    }

    static void Focus(QWidget* Widget)
    {
        Widget->setFocus();
        QTRY_VERIFY(Widget->hasFocus());
    }

    // Replaces a field's text as a paste over all of it would.
    static void Replace(QWidget* Field, const QString& Text)
    {
        Focus(Field);
        QApplication::clipboard()->setText(Text);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
    }

    // A dialog or menu that closes leaves no window active on this platform: the keys would
    // go nowhere.
    void Activate()
    {
        FForm->activateWindow();
        QTRY_VERIFY(FForm->isActiveWindow());
    }
};
