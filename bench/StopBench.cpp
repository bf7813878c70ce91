// How long a drawing takes to answer a stop: the drawing runs on a thread of its own, as in
// the window, on a 642 x 480 raster; after a delay the stop is requested, and the time from
// the request to the draw's return is taken. Delays are spread over the whole drawing (those
// it outlasts); the worst time over them is what a press, an Esc or a close waits. The delay
// starts once the drawing has started on its thread, which a loaded machine may take a while
// to do.

#include "SlowestTrees.h"
#include "Summary.h"

#include "figures/Dragon.h"
#include "figures/DragonBounds.h"
#include "figures/Raster.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

using TClock = std::chrono::steady_clock;
using TDraw = std::function<figures::TDrawing(figures::TRasterCanvas&, std::stop_token)>;

// Delays from half a millisecond to a second and a half, each about 1.6 times the one before.
std::vector<double> Delays()
{
    std::vector<double> Milliseconds;
    for (double D = 0.5; D < 1600; D *= 1.6)
        Milliseconds.push_back(D);
    return Milliseconds;
}

void BM_StopLatency(benchmark::State& State, std::string Name, TDraw Draw)
{
    double Worst = 0, Sum = 0;
    int Stops = 0;
    for (auto _ : State) {
        for (const double Delay : Delays()) {
            figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
            std::stop_source Stop;
            std::atomic<bool> Started = false;
            TClock::time_point End;
            figures::TDrawing How = figures::TDrawing::Completed;
            std::jthread Drawing([&] {
                Started = true;
                How = Draw(Canvas, Stop.get_token());
                End = TClock::now();
            });
            // The delay runs from the drawing's start, not from the thread's.
            while (!Started)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(Delay));
            const TClock::time_point Asked = TClock::now();
            Stop.request_stop();
            Drawing.join();
            if (How != figures::TDrawing::Stopped || End < Asked)
                continue;  // it was done before the request
            const double Latency = std::chrono::duration<double, std::milli>(End - Asked).count();
            Worst = std::max(Worst, Latency);
            Sum += Latency;
            ++Stops;
        }
    }
    State.counters["worst_ms"] = Worst;
    State.counters["mean_ms"] = Stops ? Sum / Stops : 0;
    State.counters["stops"] = Stops;
    char Line[240];
    std::snprintf(Line, sizeof Line, "stop latency, %-34s worst %6.3f ms, mean %6.3f ms over %d stops", Name.c_str(),
                  Worst, Stops ? Sum / Stops : 0.0, Stops);
    SetSummaryLine("stop " + Name, Line);
}

void AddTree(const std::string& Name, figures::TTreeFields Fields)
{
    Fields.Age = figures::TreeAgeMax;
    benchmark::RegisterBenchmark(("BM_StopLatency/tree_" + Name).c_str(), BM_StopLatency, "tree " + Name,
                                 [Fields](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
                                     figures::TTreeState Tree;
                                     return figures::RunTree(Canvas, AreaWidth, AreaHeight, Fields, Tree, Stop);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

const bool Registered = [] {
    // Long clipped lines: the window's slowest answer to Esc before the walks looked themselves.
    AddTree("left_90_right_90_rnd_10000_height_120", {0, 90, 90, 10000, 120});
    for (const TSlowTree& Slow : SlowestTrees)
        AddTree(Slow.Name, Slow.Fields);
    // Folded trees that pass over many subtrees without drawing.
    AddTree("180_179_rnd_573_height_-12", {0, 180, 179, 573, -12});
    AddTree("0_0_rnd_2_height_2", {0, 0, 0, 2, 2});
    // The deepest Age the field takes, the slowest of all, and the first Age of the edges' half
    // steps, where the stop comes while the walk is deepest in its work.
    for (const std::int32_t Age : {figures::DragonAgeMax, 54})
        benchmark::RegisterBenchmark(("BM_StopLatency/dragon_" + std::to_string(Age)).c_str(), BM_StopLatency,
                                     "dragon Age " + std::to_string(Age),
                                     [Age](figures::TRasterCanvas& Canvas, std::stop_token Stop) {
                                         return figures::DrawDragon(Canvas, Age, Stop);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
