#include "KeyboardMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

// Opens the area's menu for the keys, and takes over the menu that the platform asks for on
// its own when the Menu key is pressed (X sends a context menu event to the control with the
// focus, which a field would answer with its text menu).
class TKeyboardMenu : public QObject {
public:
    TKeyboardMenu(QWidget& Page, QWidget& Area) : QObject(&Page), FPage(Page), FArea(Area)
    {
        for (QWidget* Widget : Page.findChildren<QWidget*>())
            Widget->installEventFilter(this);
    }

    void Open()
    {
        // Once: a menu already up (the platform's event came first) has the keys now.
        if (FOpening || QApplication::activePopupWidget())
            return;
        FOpening = true;
        // The event the Menu key sends to a control with the focus, sent to the area: it opens
        // the menu the area's own right click does.
        const QPoint Corner(0, 0);
        QContextMenuEvent Event(QContextMenuEvent::Keyboard, Corner, FArea.mapToGlobal(Corner));
        QApplication::sendEvent(&FArea, &Event);
        FOpening = false;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::ContextMenu || FOpening ||
            static_cast<QContextMenuEvent*>(Event)->reason() != QContextMenuEvent::Keyboard)
            return false;
        auto* Widget = qobject_cast<QWidget*>(Watched);
        if (!Widget || !FPage.isAncestorOf(Widget))
            return false;
        Open();
        return true;
    }

private:
    QWidget& FPage;
    QWidget& FArea;
    bool FOpening = false;
};

}  // namespace

void OpenMenuFromKeyboard(QWidget& Page, QWidget& Area)
{
    auto* Menu = new TKeyboardMenu(Page, Area);
    for (const QKeySequence& Keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* Shortcut = new QShortcut(Keys, &Page);
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(Shortcut, &QShortcut::activated, Menu, &TKeyboardMenu::Open);
    }
}
