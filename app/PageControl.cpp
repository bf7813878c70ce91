/*
 * Keeps a tab bar and a stack of pages in step by index: AddPage appends to both, so a tab and its
 * page share one number. The tab bar leads: a click, a shortcut or SetActivePage changes its
 * current tab, and the signal connected in the constructor then turns the stack, from which
 * ActivePage reads.
 */
#include "PageControl.h"

#include "FlatTabBar.h"

#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>

#include <algorithm>

TPageControl::TPageControl(QWidget* parent)
    : QWidget(parent), FTabBar(new TFlatTabBar(this)), FPages(new QStackedWidget(this))
{
    connect(FTabBar, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
    // The keys of the platform's page control, from whichever control has the focus. X sends
    // Ctrl+Shift+Tab as Backtab.
    const auto Keys = [this](std::initializer_list<QKeySequence> Sequences, int By) {
        for (const QKeySequence& Sequence : Sequences)
            connect(new QShortcut(Sequence, this), &QShortcut::activated, this, [this, By] { TurnPage(By); });
    };
    Keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    Keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
}

QWidget* TPageControl::AddPage(const QString& Caption)
{
    auto* Page = new QWidget;
    // The page paints the colour it takes from the window, so it shows that colour on its own.
    Page->setAutoFillBackground(true);
    // The stack becomes the parent of the page, which was made without one, and deletes it with
    // itself.
    FPages->addWidget(Page);
    FTabBar->addTab(Caption);
    return Page;
}

int TPageControl::PageCount() const
{
    return FPages->count();
}

QWidget* TPageControl::Page(int Index) const
{
    return FPages->widget(Index);
}

QString TPageControl::Caption(int Index) const
{
    return FTabBar->tabText(Index);
}

QWidget* TPageControl::ActivePage() const
{
    return FPages->currentWidget();
}

void TPageControl::SetActivePage(QWidget* Page)
{
    const int Index = FPages->indexOf(Page);
    // The index is -1 for a widget that is no page of this control; the active page then stays.
    if (Index >= 0)
        FTabBar->setCurrentIndex(Index);
}

void TPageControl::TurnPage(int By)
{
    const int Count = PageCount();
    if (Count == 0)
        return;
    // A remainder in C++ can be negative, hence the added Count: one back from page 0 of 4 gives
    // -1, then 3, the last page.
    const int Index = ((FTabBar->currentIndex() + By) % Count + Count) % Count;
    FTabBar->setCurrentIndex(Index);
}

void TPageControl::resizeEvent(QResizeEvent* event)
{
    const QSize Size = event->size();
    FTabBar->setGeometry(0, 0, Size.width(), TFlatTabBar::TabHeight);
    // A 200 x 100 control gives its pages 192 x 76; one smaller than the tab row and borders gives
    // them zero, not a negative size.
    FPages->setGeometry(Border, TFlatTabBar::TabHeight, std::max(0, Size.width() - 2 * Border),
                        std::max(0, Size.height() - TFlatTabBar::TabHeight - Border));
    QWidget::resizeEvent(event);
}
