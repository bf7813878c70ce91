#include "PageFocus.h"

#include "FlatTabBar.h"
#include "PageControl.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QWidget>

namespace {

// The first control on Page that Tab would stop at: the focus chain is the tab order. A control
// that hands its focus to another (a field's text to the field) is passed over for that one.
QWidget* FirstField(QWidget& Page)
{
    for (QWidget* Widget = Page.nextInFocusChain(); Widget && Widget != &Page; Widget = Widget->nextInFocusChain())
        if (Page.isAncestorOf(Widget) && (Widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !Widget->focusProxy() && Widget->isEnabled() && Widget->isVisibleTo(&Page))
            return Widget;
    return nullptr;
}

void FocusPage(TPageControl& Pages)
{
    QWidget* Page = Pages.ActivePage();
    if (!Page || Pages.TabBar()->hasFocus())
        return;
    if (QWidget* Field = FirstField(*Page)) {
        Field->setFocus(Qt::TabFocusReason);
        // As Tab would leave it, and the window's first focus too: a number typed replaces the text.
        if (auto* Spin = qobject_cast<QAbstractSpinBox*>(Field))
            Spin->selectAll();
    } else
        Page->setFocus(Qt::OtherFocusReason);
}

// A field selects its text only once it is shown (showing it sets its text afresh): the window's
// first focus is given again as the window appears.
class TFirstShow : public QObject {
public:
    explicit TFirstShow(TPageControl& Pages) : QObject(&Pages), FPages(Pages) { Pages.window()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FPages.window() && Event->type() == QEvent::Show) {
            Watched->removeEventFilter(this);
            FocusPage(FPages);
            deleteLater();
        }
        return false;
    }

private:
    TPageControl& FPages;
};

}  // namespace

void FollowPagesWithFocus(TPageControl& Pages)
{
    FocusPage(Pages);
    new TFirstShow(Pages);
    QObject::connect(Pages.TabBar(), &QTabBar::currentChanged, &Pages, [&Pages] { FocusPage(Pages); });
}
