#include "FieldScroll.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// Below the lowest field, as much room as above the first label.
constexpr int BottomMargin = 8;

}  // namespace

TFieldScroll::TFieldScroll(QWidget* Fields, int Width, QWidget* parent) : QScrollArea(parent), FWidth(Width)
{
    setFrameShape(QFrame::NoFrame);
    // Tab goes from field to field, never to the column itself.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setWidget(Fields);
    setFixedWidth(Width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The column never asks the page for the panel's height: the window stays as small as it
    // can be made, and the column scrolls instead.
    setMinimumHeight(0);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &TFieldScroll::Fit);
}

void TFieldScroll::resizeEvent(QResizeEvent* event)
{
    // The fields are in place by the time the column is first laid out.
    QWidget* Fields = widget();
    Fields->setMinimumHeight(Fields->childrenRect().bottom() + 1 + BottomMargin);
    QScrollArea::resizeEvent(event);
    Fit();
}

void TFieldScroll::Fit()
{
    const QScrollBar* Bar = verticalScrollBar();
    const bool Scrolls = Bar->maximum() > Bar->minimum();
    setFixedWidth(FWidth + (Scrolls ? Bar->sizeHint().width() : 0));
}
