#include "KeyboardMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void OpenMenuFromKeyboard(QWidget& Page, QWidget& Area)
{
    for (const QKeySequence& Keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* Shortcut = new QShortcut(Keys, &Page);
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(Shortcut, &QShortcut::activated, &Area, [&Area] {
            // The event the Menu key sends to a control with the focus, sent to the area: it
            // opens the menu the area's own right click does.
            const QPoint Corner(0, 0);
            QContextMenuEvent Event(QContextMenuEvent::Keyboard, Corner, Area.mapToGlobal(Corner));
            QApplication::sendEvent(&Area, &Event);
        });
    }
}
