#pragma once

#include "figures/Canvas.h"
#include "figures/Raster.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// The one worker thread of a drawing area, from the area's making to its end, so that a long
// drawing leaves the window free to paint and to take input. The window posts it jobs through
// a mailbox of one slot: a job posted takes the place of one still waiting there, and asks the
// one running to stop, through the token that job was handed (the figures look at it as they
// go; nothing is thrown to stop them). A job draws on the worker's own raster; the worker
// publishes a copy of it when a frame is wanted, and the raster itself when the job has ended,
// both under one lock, for the window to take in its own time. What a job publishes once a
// later one has been posted is dropped, except its error. Only the destructor waits: it stops
// the job and joins the thread.
class TDrawingThread {
public:
    using TDraw = std::function<void(figures::TRasterCanvas&, std::stop_token)>;

    // What a job starts from.
    enum class TStart {
        Fresh,     // Start, the area's ground
        Kept,      // Start, the figure the area shows, which stays shown until the job's first frame
        // The raster the job before leaves, stopped or ended, which has the job's size (or
        // the Start of a job it takes the place of in the mailbox); it stays shown until the
        // job's first frame.
        Continued
    };
    struct TJob {
        TDraw Draw;
        TStart From = TStart::Fresh;
        std::optional<figures::TRasterCanvas> Start;  // for Fresh and Kept
    };

    // What the job posted last has published since the window last took it.
    struct TNews {
        std::vector<std::string> Errors;  // of every job, in the order they failed
        bool Frame = false;               // a new frame to show
        // Once the job has ended: its raster, as far as the job drew, and whether it was asked
        // to stop before it returned (a job that failed is not counted as stopped).
        std::optional<figures::TRasterCanvas> Ended;
        bool Stopped = false;
    };

    TDrawingThread();
    ~TDrawingThread();
    TDrawingThread(const TDrawingThread&) = delete;
    TDrawingThread& operator=(const TDrawingThread&) = delete;

    void Post(TJob Job);
    // Asks the job posted last to stop, waiting or running; returns at once.
    void Stop();
    // The job's next look at its progress (every few hundred lines) publishes a frame.
    void WantFrame() { FFrameWanted.store(true, std::memory_order_relaxed); }
    TNews TakeNews();
    // Until the job posted last has ended, or at most until Deadline; whether it has. The
    // window takes it then with TakeNews.
    bool WaitForEnd(std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max());

    // Calls Show with the frame of the job posted last, if it has one yet, under the lock: a
    // Kept job's first frame is the figure it started from.
    void ShowFrame(const std::function<void(const std::uint32_t*, std::int32_t, std::int32_t)>& Show);
    // Lets the frame's memory go, once the job's end has been taken.
    void DropFrame();

private:
    void Run();
    void Look(std::uint64_t Job);
    // With FLock held: the frame becomes a copy of Picture.
    void SetFrame(const figures::TRasterCanvas& Picture);

    // Touched by the worker alone.
    figures::TRasterCanvas FRaster{0, 0};

    std::mutex FLock;
    std::condition_variable FChanged;
    // All guarded by FLock.
    std::uint64_t FPosted = 0;             // the number of the job posted last
    std::optional<TJob> FMailbox;          // that job, until the worker takes it
    std::stop_source FWaitingStop;         // the stop of the job in the mailbox
    std::stop_source FRunningStop;         // the stop of the job running, or of the one that ran last
    std::uint64_t FEndedJob = 0;           // the number of the job that has ended last
    std::optional<figures::TRasterCanvas> FEnded;  // its raster, until the window takes it
    bool FEndedStopped = false;
    std::vector<std::string> FErrors;
    std::vector<std::uint32_t> FFrame;     // the frame of job FFrameJob, FFrameWidth x FFrameHeight
    std::uint64_t FFrameJob = 0;
    std::int32_t FFrameWidth = 0;
    std::int32_t FFrameHeight = 0;
    bool FFrameFresh = false;              // not yet told as news
    bool FClosing = false;

    std::atomic<bool> FFrameWanted = false;
    // Last, so that it is joined before the members it uses go.
    std::jthread FThread;
};
