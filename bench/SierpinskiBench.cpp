#include "Summary.h"

#include "figures/Raster.h"
#include "figures/Sierpinski.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// The first run in a fresh process, which makes the levels too: each iteration starts this
// program anew (FirstSierpinskiAge in BenchMain.cpp) to run the command once and say how long
// it took.
void BM_SierpinskiFirstCommand(benchmark::State& State)
{
    const std::string Age = std::to_string(State.range(0));
    for (auto _ : State) {
        int Pipe[2];
        if (pipe(Pipe) != 0) {
            State.SkipWithError("pipe failed");
            return;
        }
        const pid_t Child = fork();
        if (Child == 0) {
            dup2(Pipe[1], STDOUT_FILENO);
            setenv("FIGURE_BENCH_FIRST_SIERPINSKI", Age.c_str(), 1);
            execl("/proc/self/exe", "figure-bench", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(Pipe[1]);
        char Text[64] = {};
        const ssize_t Length = read(Pipe[0], Text, sizeof Text - 1);
        close(Pipe[0]);
        int Status = 0;
        waitpid(Child, &Status, 0);
        if (Length <= 0 || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
            State.SkipWithError("the fresh process reported nothing");
            return;
        }
        State.SetIterationTime(std::strtod(Text, nullptr));
    }
}
BENCHMARK(BM_SierpinskiFirstCommand)->Arg(10)->Arg(13)->Arg(INT_MAX)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

double FirstSierpinskiSeconds(std::int32_t Age)
{
    figures::TRasterCanvas Canvas(AreaWidth, AreaHeight);
    const auto Start = std::chrono::steady_clock::now();
    figures::RunSierpinski(Canvas, AreaWidth, AreaHeight, Age);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}
