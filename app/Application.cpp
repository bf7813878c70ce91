#include "Application.h"

#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("recursive-figures"));
    setDesktopFileName(QStringLiteral("recursive-figures"));
}

QString TApplication::ExceptionText(const QString& Message)
{
    return Message.endsWith(u'.') ? Message : Message + u'.';
}

void TApplication::ShowException(const QString& Message)
{
    QMessageBox Box(QMessageBox::Critical, QCoreApplication::applicationName(), ExceptionText(Message),
                    QMessageBox::Ok, QApplication::activeWindow());
    Box.exec();
}

// The commands catch their own failures, and a drawing's failure comes back from its thread
// as a signal. This is the last resort for anything else that throws inside an event handler:
// the window's promise is that an error shows in this box and the program goes on with the
// next event, and an exception let out of Qt's event loop would end the program instead.
bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& Error) {
        ShowException(QString::fromUtf8(Error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}
