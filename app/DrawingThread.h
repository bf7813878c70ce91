#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// A thread of its own for one drawing at a time, so that a long drawing leaves the window
// free to paint and to take input. A stop request reaches the drawing through the token it
// is handed, which the figures look at as they go; nothing is thrown to stop it.
class TDrawingThread {
public:
    TDrawingThread() = default;
    // Stops the drawing, if any, and waits for it.
    ~TDrawingThread();
    TDrawingThread(const TDrawingThread&) = delete;
    TDrawingThread& operator=(const TDrawingThread&) = delete;

    // Runs Draw on the thread with a fresh stop token, then Ended, also on the thread, once
    // Draw has returned or thrown. The drawing before must have been waited for: a drawing
    // still running, or ended but not waited for, throws std::logic_error.
    void Start(std::function<void(std::stop_token)> Draw, std::function<void()> Ended);
    // Asks the drawing to stop; returns at once.
    void Stop();
    // Whether it ended within Time; then it has been waited for.
    bool WaitFor(std::chrono::milliseconds Time);
    void Wait();
    // Whether the drawing started last has returned or thrown (Wait will not block then).
    bool HasEnded();

    // The error the drawing waited for last failed with; none when it was done or stopped.
    const std::optional<std::string>& Error() const { return FError; }

private:
    void Run(const std::function<void(std::stop_token)>& Draw, std::stop_token Stop);

    std::mutex FLock;
    std::condition_variable FEndedChanged;
    bool FEnded = false;  // guarded by FLock
    // Written on the drawing thread before FEnded, read after the join.
    std::optional<std::string> FError;
    std::function<void()> FEndedHook;
    // Last, so that it is joined before the members it uses go.
    std::jthread FThread;
};
