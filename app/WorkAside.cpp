#include "WorkAside.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

bool WorkAside(QWidget* Parent, const QString& Doing, const std::function<void(std::stop_token)>& Work)
{
    QProgressDialog Progress(Doing, QStringLiteral("Cancel"), 0, 0, Parent);
    Progress.setWindowModality(Qt::WindowModal);
    Progress.setAutoClose(false);
    Progress.setAutoReset(false);
    // It shows itself only as a value is set, and none is: it is shown after a moment here.
    QTimer::singleShot(500, &Progress, &QWidget::show);
    std::stop_source Stop;
    std::atomic<bool> Done = false;
    QEventLoop Loop;
    QTimer Look;
    QObject::connect(&Look, &QTimer::timeout, &Loop, [&] {
        if (Done.load(std::memory_order_acquire))
            Loop.quit();
        // Its Cancel button, Esc and cancel() all leave it cancelled.
        else if (Progress.wasCanceled())
            Stop.request_stop();
    });
    Look.start(10);
    {
        const std::jthread Worker([&Work, &Done, Token = Stop.get_token()] {
            Work(Token);
            Done.store(true, std::memory_order_release);
        });
        Loop.exec();
    }
    return !Stop.stop_requested();
}
