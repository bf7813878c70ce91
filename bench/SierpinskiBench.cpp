#include "LiteralSierpinski.h"
#include "Summary.h"

#include "figures/Raster.h"
#include "figures/Sierpinski.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int32_t AreaWidth = 642;
constexpr std::int32_t AreaHeight = 480;

// The command as a page runs it, after its first run in the process (the level walk keeps the
// levels it has made).
void BM_SierpinskiCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    for (auto _ : State) {
        figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age);
        benchmark::DoNotOptimize(Canvas.Bits());
    }
}
BENCHMARK(BM_SierpinskiCommand)->DenseRange(1, 20)->Arg(100)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

// The first run in a fresh process, which makes the levels too: each iteration forks a child
// that runs the command once and reports how long it took.
void BM_SierpinskiFirstCommand(benchmark::State& State)
{
    const auto Age = static_cast<std::int32_t>(State.range(0));
    for (auto _ : State) {
        int Pipe[2];
        if (pipe(Pipe) != 0) {
            State.SkipWithError("pipe failed");
            return;
        }
        const pid_t Child = fork();
        if (Child == 0) {
            figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
            const auto Start = std::chrono::steady_clock::now();
            figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age);
            const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
            (void)!write(Pipe[1], &Seconds, sizeof Seconds);
            _exit(0);
        }
        double Seconds = 0;
        close(Pipe[1]);
        const bool Read = read(Pipe[0], &Seconds, sizeof Seconds) == sizeof Seconds;
        close(Pipe[0]);
        waitpid(Child, nullptr, 0);
        if (!Read) {
            State.SkipWithError("the child reported nothing");
            return;
        }
        State.SetIterationTime(Seconds);
    }
}
BENCHMARK(BM_SierpinskiFirstCommand)->Arg(10)->Arg(13)->Arg(INT_MAX)->UseManualTime()->Unit(benchmark::kMillisecond);

// Against the plain recursion at Age 14: the same pixels, 3^14 segments against the walk's.
constexpr std::int32_t CompareAge = 14;

void BM_SierpinskiAgainstLiteral(benchmark::State& State)
{
    figures::TRasterCanvas Walked(AreaWidth, AreaHeight), Recursed(AreaWidth, AreaHeight);
    using TClock = std::chrono::steady_clock;
    TClock::duration WalkTime{}, LiteralTime{};
    for (auto _ : State) {
        const auto Start = TClock::now();
        figures::RunSierpinski(Walked, AreaWidth, AreaHeight, CompareAge);
        benchmark::DoNotOptimize(Walked.Bits());
        const auto Middle = TClock::now();
        Recursed.Brush.Color = figures::clWhite;
        Recursed.Rectangle(0, 0, AreaWidth, AreaHeight);
        Recursed.Rectangle(0, 0, 640, 480);
        literal::DrawSierpinski(Recursed, CompareAge);
        benchmark::DoNotOptimize(Recursed.Bits());
        const auto End = TClock::now();
        WalkTime += Middle - Start;
        LiteralTime += End - Middle;
    }
    const double WalkMs = std::chrono::duration<double, std::milli>(WalkTime).count() / State.iterations();
    const double LiteralMs = std::chrono::duration<double, std::milli>(LiteralTime).count() / State.iterations();
    State.counters["walk_ms"] = WalkMs;
    State.counters["literal_ms"] = LiteralMs;
    State.counters["ratio"] = LiteralMs / WalkMs;
    char Line[200];
    std::snprintf(Line, sizeof Line, "Sierpinski Age %d: level walk %.2f ms, literal recursion %.1f ms: %.1fx", CompareAge,
                  WalkMs, LiteralMs, LiteralMs / WalkMs);
    AddSummaryLine(Line);
}
BENCHMARK(BM_SierpinskiAgainstLiteral)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
