#include "Application.h"

#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("recursive-figures"));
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
