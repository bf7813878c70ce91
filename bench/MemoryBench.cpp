// The peak resident size of figure-render drawing each figure at its deepest accepted Age, and
// printing its segments, read from the child's own resource usage; and the rate at which the
// segments are printed.

#include "Summary.h"

#include "figures/Dragon.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TChildRun {
    long PeakKilobytes = -1;  // -1 when the child failed
    double Seconds = 0;
};

// Runs figure-render with Arguments, its output discarded. A forked child's peak starts from
// this process's resident pages, so the heap the earlier benchmarks left is given back first.
TChildRun RunChild(const std::vector<std::string>& Arguments)
{
    malloc_trim(0);
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        std::vector<char*> Argv{const_cast<char*>(FIGURE_RENDER)};
        for (const std::string& A : Arguments)
            Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        execv(FIGURE_RENDER, Argv.data());
        _exit(127);
    }
    int Status = 0;
    rusage Usage{};
    if (wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return {};
    return {Usage.ru_maxrss, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count()};
}

// A picture file for the drawings whose memory is measured; writing it costs little.
std::string PictureFile()
{
    return (std::filesystem::temp_directory_path() / "figure-bench-memory.png").string();
}

void BM_PeakMemory(benchmark::State& State, const char* Name, std::vector<std::string> Arguments)
{
    long Kilobytes = -1;
    for (auto _ : State)
        Kilobytes = RunChild(Arguments).PeakKilobytes;
    std::error_code Ignored;  // the picture was only written to be measured
    std::filesystem::remove(PictureFile(), Ignored);
    if (Kilobytes < 0) {
        State.SkipWithError("figure-render failed");
        return;
    }
    State.counters["peak_mb"] = Kilobytes / 1024.0;
    std::string Command = "figure-render";
    for (const std::string& A : Arguments)
        Command += " " + A;
    char Line[300];
    std::snprintf(Line, sizeof Line, "peak memory, %-10s %5.1f MB  (%s)", Name, Kilobytes / 1024.0, Command.c_str());
    SetSummaryLine(std::string("memory ") + Name, Line);
}

const std::string TreeAge = std::to_string(figures::TreeAgeMax);
const std::string DragonAge = std::to_string(figures::DragonAgeMax);
// The deepest dragon whose --segments ends in a benchmark's time (2^31 lines); the deepest
// Age's 2^59 would take years.
constexpr std::int32_t DragonStreamAge = 32;

// Printing every segment of the deepest dragon: the rate, and the memory, which stays that of a
// small drawing however many segments go by.
void BM_SegmentStream(benchmark::State& State, const char* Name, std::vector<std::string> Arguments,
                      double Segments)
{
    TChildRun Run;
    for (auto _ : State) {
        Run = RunChild(Arguments);
        State.SetIterationTime(Run.Seconds);
    }
    if (Run.PeakKilobytes < 0) {
        State.SkipWithError("figure-render failed");
        return;
    }
    State.counters["peak_mb"] = Run.PeakKilobytes / 1024.0;
    State.counters["ns_per_segment"] = Run.Seconds * 1e9 / Segments;
    char Line[300];
    std::snprintf(Line, sizeof Line, "--segments, %-10s %5.1f MB  %6.2f s  %5.1f ns/segment", Name,
                  Run.PeakKilobytes / 1024.0, Run.Seconds, Run.Seconds * 1e9 / Segments);
    SetSummaryLine(std::string("segments ") + Name, Line);
}

BENCHMARK_CAPTURE(BM_PeakMemory, sierpinski, "Sierpinski", {"sierpinski", "--age", "2147483647", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, tree, "tree",
                  {"tree", "--age", TreeAge, "--rnd", "10", "--left", "1", "--right", "2", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, dragon, "dragon", {"dragon", "--age", DragonAge, "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
// The same at Age 20, to show that the memory does not grow with the Age.
BENCHMARK_CAPTURE(BM_PeakMemory, dragon_20, "dragon 20", {"dragon", "--age", "20", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
// The tree on the largest square area, beside the empty command there: what the walk itself
// takes over the raster and the picture file.
BENCHMARK_CAPTURE(BM_PeakMemory, tree_8192_empty, "8192^2 E", {"tree", "--age", "0", "--size", "8192x8192", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, tree_8192_0_90_rnd_1000, "8192^2 0/90",
                  {"tree", "--age", TreeAge, "--left", "0", "--right", "90", "--rnd", "1000", "--height", "1000",
                   "--size", "8192x8192", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, tree_8192_90_90_rnd_10000, "8192^2 90/90",
                  {"tree", "--age", TreeAge, "--left", "90", "--right", "90", "--rnd", "10000", "--height", "120",
                   "--size", "8192x8192", "--out", PictureFile()})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

// The dragon's Age A has 2^(A-1) segments; the tree's count is what figure-render printed once.
BENCHMARK_CAPTURE(BM_SegmentStream, dragon, "dragon", {"dragon", "--age", std::to_string(DragonStreamAge), "--segments"},
                  std::ldexp(1.0, DragonStreamAge - 1))
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SegmentStream, tree, "tree", {"tree", "--age", TreeAge, "--rnd", "10", "--segments"},
                  std::ldexp(1.0, figures::TreeAgeMax + 1) - 1)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
