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

// The commands catch their own failures. This is the last resort for anything else that
// throws inside an event handler: the error is shown and the program goes on rather than
// ending at once.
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
