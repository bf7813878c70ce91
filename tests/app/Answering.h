#pragma once

// Answering what an action brings up and waits on (a message box, a file dialog, a context
// menu): the action does not return while it is up, so the answer comes from a timer that
// the nested event loop keeps running.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>

// Runs Action; each time a visible T is the modal widget or the popup, Answer is given it and
// must close it.
template <class T>
void Answering(const std::function<void()>& Action, const std::function<void(T*)>& Answer)
{
    QTimer Watch;
    Watch.setInterval(0);
    QObject::connect(&Watch, &QTimer::timeout, [&Answer] {
        auto* Up = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!Up)
            Up = qobject_cast<T*>(QApplication::activePopupWidget());
        if (Up && Up->isVisible())
            Answer(Up);
    });
    Watch.start();
    Action();
    Watch.stop();
}

// An error box seen while an action ran, closed with its OK button.
struct TErrorBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
};

// Runs Action and answers every error box that it opens; returns what the boxes said.
inline QList<TErrorBox> AnsweringErrors(const std::function<void()>& Action)
{
    QList<TErrorBox> Seen;
    Answering<QMessageBox>(Action, [&Seen](QMessageBox* Box) {
        Seen.append({Box->windowTitle(), Box->text(), Box->icon(), static_cast<int>(Box->buttons().size())});
        if (QAbstractButton* Ok = Box->button(QMessageBox::Ok))
            Ok->click();
        else
            Box->reject();
    });
    return Seen;
}

// What a file dialog looked like while it was up.
struct TDialogSeen {
    QString Title;
    QStringList Filters;
    QString Filter;
    QString Folder;
    QString File;
};

// Runs Action and answers the file dialog it opens with Answer (an empty one cancels), after
// running Meanwhile while the dialog is up.
inline QList<TDialogSeen> AnsweringDialogs(const QString& Answer, const std::function<void()>& Action,
                                           const std::function<void()>& Meanwhile = {})
{
    QList<TDialogSeen> Seen;
    Answering<QFileDialog>(Action, [&](QFileDialog* Dialog) {
        Seen.append({Dialog->windowTitle(), Dialog->nameFilters(), Dialog->selectedNameFilter(),
                     Dialog->directory().absolutePath(), Dialog->selectedFiles().value(0)});
        if (Meanwhile)
            Meanwhile();
        if (Answer.isEmpty()) {
            Dialog->reject();
        } else {
            Dialog->selectFile(Answer);
            static_cast<QDialog*>(Dialog)->accept();
        }
    });
    return Seen;
}

// An entry of a context menu as it was offered.
struct TEntrySeen {
    QString Text;
    QString Keys;
    bool Enabled = false;
};

// The entries of the context menu that a right click on Area brings up; the menu is closed.
inline QList<TEntrySeen> MenuOf(QWidget* Area)
{
    QList<TEntrySeen> Seen;
    Answering<QMenu>(
        [Area] {
            QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(20, 20), Area->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(Area, &Event);
        },
        [&Seen](QMenu* Menu) {
            for (const QAction* Entry : Menu->actions())
                Seen.append({Entry->text(), Entry->shortcut().toString(), Entry->isEnabled()});
            Menu->close();
        });
    return Seen;
}
