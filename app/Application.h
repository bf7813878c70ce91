#pragma once

#include <QApplication>

// The application object. Its name, the executable's, is the title of the error box.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The error box for an exception that escaped a command: its text under the application's
    // title, with a full stop added when it has none, and an OK button.
    static void ShowException(const QString& Message);
    // The text the error box shows for Message.
    static QString ExceptionText(const QString& Message);

    // Anything a command let through is shown here, and the loop goes on with the next event.
    bool notify(QObject* receiver, QEvent* event) override;
};
