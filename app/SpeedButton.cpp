#include "SpeedButton.h"

#include <QPainter>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(const QString& Action, QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The face shows nothing; a screen reader and the tooltip still say what it does.
    setAccessibleName(Action);
    setToolTip(Action);
    resize(sizeHint());
}

QSize TSpeedButton::sizeHint() const
{
    return QSize(65, 22);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    QStyleOptionButton Option;
    Option.initFrom(this);
    Option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &Option, &Painter, this);
}
