#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Thrown out of a drawing that was asked to stop; the drawing thread catches it.
struct TDrawingStopped {};

// A thread of its own for one drawing at a time, so that a long drawing leaves the window
// free to paint and to take input. The drawing stops where it looks for a stop request
// (ThrowIfStopped), which the raster's progress hook does every few hundred lines.
class TDrawingThread {
public:
    TDrawingThread() = default;
    // Stops the drawing, if any, and waits for it.
    ~TDrawingThread();
    TDrawingThread(const TDrawingThread&) = delete;
    TDrawingThread& operator=(const TDrawingThread&) = delete;

    // Runs Draw on the thread. The drawing before must have been waited for.
    void Start(std::function<void()> Draw);
    // Asks the drawing to stop at its next look; returns at once.
    void Stop();
    // Whether it ended within Time; then it has been waited for.
    bool WaitFor(std::chrono::milliseconds Time);
    void Wait();
    // Draw has returned or thrown; Wait will not block.
    bool HasEnded() const { return FEnded.load(std::memory_order_acquire); }

    // On the drawing thread.
    void ThrowIfStopped() const
    {
        if (FStop.load(std::memory_order_relaxed))
            throw TDrawingStopped();
    }

    // The error the drawing waited for last failed with; none when it was done or stopped.
    const std::optional<std::string>& Error() const { return FError; }

private:
    void Run(const std::function<void()>& Draw);

    std::thread FThread;
    std::atomic<bool> FStop = false;
    std::atomic<bool> FEnded = false;
    std::mutex FLock;
    std::condition_variable FEndedChanged;
    // Written on the drawing thread before FEnded, read after the join.
    std::optional<std::string> FError;
};
