#include "DrawingThread.h"

#include <exception>

TDrawingThread::~TDrawingThread()
{
    Stop();
    Wait();
}

void TDrawingThread::Start(std::function<void()> Draw)
{
    FStop.store(false, std::memory_order_relaxed);
    FEnded.store(false, std::memory_order_relaxed);
    FError.reset();
    // A new thread starts with its creator's floating-point environment (rounding to nearest,
    // x87 extended precision), so the figures' formulas round as on the window's thread.
    FThread = std::thread([this, Draw = std::move(Draw)] { Run(Draw); });
}

void TDrawingThread::Run(const std::function<void()>& Draw)
{
    try {
        Draw();
    } catch (const TDrawingStopped&) {
        // Stopped as asked: no error.
    } catch (const std::exception& Failure) {
        FError = Failure.what();
    } catch (...) {
        FError = "Unknown error";
    }
    {
        const std::lock_guard Lock(FLock);
        FEnded.store(true, std::memory_order_release);
    }
    FEndedChanged.notify_all();
}

void TDrawingThread::Stop()
{
    FStop.store(true, std::memory_order_relaxed);
}

bool TDrawingThread::WaitFor(std::chrono::milliseconds Time)
{
    if (!FThread.joinable())
        return true;
    {
        std::unique_lock Lock(FLock);
        if (!FEndedChanged.wait_for(Lock, Time, [this] { return FEnded.load(std::memory_order_relaxed); }))
            return false;
    }
    FThread.join();
    return true;
}

void TDrawingThread::Wait()
{
    if (FThread.joinable())
        FThread.join();
}
