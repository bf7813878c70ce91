#include "DrawingThread.h"

#include <exception>
#include <utility>

namespace {

// Lines between two looks of a job for a frame wanted. A look costs a few nanoseconds, a line
// some tens: a look every line would slow the walks down, and a few hundred lines take well
// under a millisecond. (A stop request needs no look: the walks see it themselves.)
constexpr std::uint32_t LinesBetweenLooks = 256;

}  // namespace

TDrawingThread::TDrawingThread()
    // A new thread starts with its creator's floating-point environment (rounding to nearest,
    // x87 extended precision, which figures::SetArithmeticMode set at start), so the figures'
    // formulas round as on the window's thread.
    : FThread([this] { Run(); })
{
}

TDrawingThread::~TDrawingThread()
{
    {
        const std::lock_guard Lock(FLock);
        FClosing = true;
        FWaitingStop.request_stop();
        FRunningStop.request_stop();
    }
    FChanged.notify_all();
    // FThread, the last member, is joined first.
}

void TDrawingThread::Post(TJob Job)
{
    {
        const std::lock_guard Lock(FLock);
        FWaitingStop.request_stop();
        FRunningStop.request_stop();
        if (Job.From == TStart::Continued) {
            if (FMailbox && FMailbox->Start) {
                Job.Start = std::move(FMailbox->Start);
            } else if (FEnded) {
                // The job before has ended and the window has not taken it yet: it is shown
                // as it ended.
                Job.Start = std::move(FEnded);
                SetFrame(*Job.Start);
            }
            // Otherwise the job running leaves the raster once it has stopped, and its last
            // frame stays shown.
        } else if (Job.From == TStart::Kept) {
            SetFrame(*Job.Start);
        } else {
            std::vector<std::uint32_t>().swap(FFrame);
            FFrameWidth = FFrameHeight = 0;
        }
        // An end the window has not taken is of a job overtaken now.
        FEnded.reset();
        FMailbox = std::move(Job);
        FWaitingStop = std::stop_source();
        FFrameJob = ++FPosted;
        FFrameFresh = false;
        FFrameWanted.store(false, std::memory_order_relaxed);
    }
    FChanged.notify_all();
}

void TDrawingThread::Stop()
{
    const std::lock_guard Lock(FLock);
    FWaitingStop.request_stop();
    FRunningStop.request_stop();
}

TDrawingThread::TNews TDrawingThread::TakeNews()
{
    TNews News;
    const std::lock_guard Lock(FLock);
    News.Errors.swap(FErrors);
    if (FFrameFresh && FFrameJob == FPosted) {
        News.Frame = true;
        FFrameFresh = false;
    }
    if (FEnded && FEndedJob == FPosted) {
        News.Ended = std::move(FEnded);
        FEnded.reset();
        News.Stopped = FEndedStopped;
    }
    return News;
}

bool TDrawingThread::WaitForEnd(std::chrono::steady_clock::time_point Deadline)
{
    std::unique_lock Lock(FLock);
    const auto Ended = [this] { return FEndedJob == FPosted || FClosing; };
    if (Deadline == std::chrono::steady_clock::time_point::max()) {
        FChanged.wait(Lock, Ended);
        return true;
    }
    return FChanged.wait_until(Lock, Deadline, Ended);
}

void TDrawingThread::ShowFrame(const std::function<void(const std::uint32_t*, std::int32_t, std::int32_t)>& Show)
{
    const std::lock_guard Lock(FLock);
    if (FFrameJob == FPosted && !FFrame.empty())
        Show(FFrame.data(), FFrameWidth, FFrameHeight);
}

void TDrawingThread::DropFrame()
{
    const std::lock_guard Lock(FLock);
    std::vector<std::uint32_t>().swap(FFrame);
    FFrameWidth = FFrameHeight = 0;
}

void TDrawingThread::Run()
{
    for (;;) {
        TJob Job;
        std::uint64_t Number = 0;
        std::stop_token Stop;
        {
            std::unique_lock Lock(FLock);
            FChanged.wait(Lock, [this] { return FMailbox.has_value() || FClosing; });
            if (FClosing)
                return;
            Job = std::move(*FMailbox);
            FMailbox.reset();
            Number = FPosted;
            FRunningStop = std::exchange(FWaitingStop, std::stop_source(std::nostopstate));
            Stop = FRunningStop.get_token();
        }
        if (Job.Start)
            FRaster = std::move(*Job.Start);
        FRaster.SetProgressHook([this, Number] { Look(Number); }, LinesBetweenLooks);
        std::optional<std::string> Error;
        bool Stopped = false;
        try {
            Job.Draw(FRaster, Stop);
            // As the figures' own account of a drawing has it: stopped when asked to before the end.
            Stopped = Stop.stop_requested();
        } catch (const std::exception& Failure) {
            Error = Failure.what();
        } catch (...) {
            Error = "Unknown error";
        }
        FRaster.SetProgressHook(nullptr, 1);
        {
            const std::lock_guard Lock(FLock);
            if (Error)
                FErrors.push_back(std::move(*Error));
            // Overtaken, the job leaves its raster to the one after, which goes on from it.
            if (Number == FPosted) {
                FEnded = std::exchange(FRaster, figures::TRasterCanvas(0, 0));
                FEndedJob = Number;
                FEndedStopped = Stopped;
            }
        }
        FChanged.notify_all();
    }
}

// On the worker, every few hundred lines.
void TDrawingThread::Look(std::uint64_t Job)
{
    if (!FFrameWanted.load(std::memory_order_relaxed))
        return;
    FFrameWanted.store(false, std::memory_order_relaxed);
    const std::lock_guard Lock(FLock);
    if (Job != FPosted)
        return;
    SetFrame(FRaster);
    FFrameJob = Job;
    FFrameFresh = true;
}

void TDrawingThread::SetFrame(const figures::TRasterCanvas& Picture)
{
    FFrame.assign(Picture.Bits(),
                  Picture.Bits() + static_cast<std::size_t>(Picture.Width()) * static_cast<std::size_t>(Picture.Height()));
    FFrameWidth = Picture.Width();
    FFrameHeight = Picture.Height();
}
