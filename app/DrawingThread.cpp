#include "DrawingThread.h"

#include <exception>
#include <stdexcept>

TDrawingThread::~TDrawingThread()
{
    Stop();
    Wait();
}

void TDrawingThread::Start(std::function<void(std::stop_token)> Draw, std::function<void()> Ended)
{
    // Assigning over a thread still joinable would end the program.
    if (FThread.joinable())
        throw std::logic_error("A drawing was started before the one before it had been waited for");
    FEnded = false;
    FError.reset();
    FEndedHook = std::move(Ended);
    // A new thread starts with its creator's floating-point environment (rounding to nearest,
    // x87 extended precision, which figures::SetArithmeticMode set at start), so the figures'
    // formulas round as on the window's thread.
    FThread = std::jthread([this, Draw = std::move(Draw)](std::stop_token Stop) { Run(Draw, std::move(Stop)); });
}

void TDrawingThread::Run(const std::function<void(std::stop_token)>& Draw, std::stop_token Stop)
{
    try {
        Draw(std::move(Stop));
    } catch (const std::exception& Failure) {
        FError = Failure.what();
    } catch (...) {
        FError = "Unknown error";
    }
    {
        const std::lock_guard Lock(FLock);
        FEnded = true;
    }
    FEndedChanged.notify_all();
    if (FEndedHook)
        FEndedHook();
}

void TDrawingThread::Stop()
{
    FThread.request_stop();
}

bool TDrawingThread::WaitFor(std::chrono::milliseconds Time)
{
    if (!FThread.joinable())
        return true;
    {
        std::unique_lock Lock(FLock);
        if (!FEndedChanged.wait_for(Lock, Time, [this] { return FEnded; }))
            return false;
    }
    FThread.join();
    return true;
}

bool TDrawingThread::HasEnded()
{
    const std::lock_guard Lock(FLock);
    return FEnded;
}

void TDrawingThread::Wait()
{
    if (FThread.joinable())
        FThread.join();
}
