// The peak resident size of figure-render drawing each figure at its deepest accepted Age,
// read from the child's own resource usage.

#include "Summary.h"

#include "figures/Dragon.h"
#include "figures/Tree.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs figure-render with Arguments, its output discarded; the child's peak in kilobytes, or -1.
long PeakKilobytes(const std::vector<std::string>& Arguments)
{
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
        return -1;
    return Usage.ru_maxrss;
}

void BM_PeakMemory(benchmark::State& State, const char* Name, std::vector<std::string> Arguments)
{
    long Kilobytes = -1;
    for (auto _ : State)
        Kilobytes = PeakKilobytes(Arguments);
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

BENCHMARK_CAPTURE(BM_PeakMemory, sierpinski, "Sierpinski", {"sierpinski", "--age", "2147483647"})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, tree, "tree", {"tree", "--age", TreeAge, "--rnd", "10", "--left", "1", "--right", "2"})
    ->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, dragon, "dragon", {"dragon", "--age", DragonAge})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
