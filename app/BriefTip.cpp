#include "BriefTip.h"

#include <QEvent>
#include <QToolTip>

namespace {

std::chrono::milliseconds TipDuration{2500};

}  // namespace

TBriefTip::TBriefTip(QWidget& Owner, const QString& Name)
    : QLabel(&Owner, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setObjectName(Name);
    setPalette(QToolTip::palette());
    // The window's own small font, for which its narrow field panels were laid out: a held
    // value's tip wraps to a panel's width with its longest number on one line.
    setFont(Owner.font());
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &QWidget::hide);
    // A window of its own stays up when its owner goes: a page switch or a minimised window
    // must take the tip with it.
    Owner.installEventFilter(this);
}

void TBriefTip::SetMessage(const QString& Text, int Width)
{
    setText(Text);
    setWordWrap(false);
    adjustSize();
    if (width() > Width) {
        setWordWrap(true);
        resize(Width, heightForWidth(Width));
    }
}

void TBriefTip::ShowAt(const QPoint& Where)
{
    // The place of the tip itself, not of a frame that a platform may give its window.
    setGeometry(QRect(Where, size()));
    show();
    raise();
    FTimer.start(TipDuration);
}

void TBriefTip::SetDuration(std::chrono::milliseconds Duration)
{
    TipDuration = Duration;
}

bool TBriefTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        hide();
    return QLabel::eventFilter(watched, event);
}
