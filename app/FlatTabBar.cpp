#include "FlatTabBar.h"

#include <QPainter>
#include <QRegion>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

constexpr int Gap = 3;       // between two buttons
constexpr int Padding = 8;   // either side of a caption

}  // namespace

TFlatTabBar::TFlatTabBar(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    // A row too wide for the window scrolls behind a pair of arrows at its right end, so
    // that every page can still be reached with the mouse.
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

QSize TFlatTabBar::tabSizeHint(int index) const
{
    return QSize(fontMetrics().horizontalAdvance(tabText(index)) + 2 * Padding + Gap, TabHeight);
}

QSize TFlatTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void TFlatTabBar::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    // The arrows are children without a ground of their own: the tabs scrolled under them
    // must not show through.
    QRegion Free(rect());
    for (const QToolButton* Arrow : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (Arrow->isVisible())
            Free -= Arrow->geometry();
    Painter.setClipRegion(Free);
    for (int I = 0; I < count(); ++I) {
        QStyleOptionButton Option;
        Option.initFrom(this);
        Option.rect = tabRect(I).adjusted(Gap, 2, 0, 0);
        Option.text = tabText(I);
        if (I == currentIndex())
            Option.state |= QStyle::State_Sunken | QStyle::State_On;
        else
            Option.features |= QStyleOptionButton::Flat;
        style()->drawControl(QStyle::CE_PushButton, &Option, &Painter, this);
    }
}
