#include "Summary.h"
#include "TreeSearch.h"

#include "figures/Numerics.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Google Benchmark may run a benchmark several times while it settles on an iteration count;
// each adds its line, and the last one of each stands.
std::vector<std::pair<std::string, std::string>>& SummaryLines()
{
    static std::vector<std::pair<std::string, std::string>> Lines;
    return Lines;
}

}  // namespace

void SetSummaryLine(const std::string& Key, std::string Line)
{
    for (auto& [Known, Text] : SummaryLines())
        if (Known == Key) {
            Text = std::move(Line);
            return;
        }
    SummaryLines().emplace_back(Key, std::move(Line));
}

int main(int argc, char** argv)
{
    figures::SetArithmeticMode();
    // --tree_search=Trials runs the search for slow tree fields instead of the benchmarks.
    constexpr const char* Search = "--tree_search=";
    for (int I = 1; I < argc; ++I)
        if (std::strncmp(argv[I], Search, std::strlen(Search)) == 0) {
            SearchSlowTrees(std::atoi(argv[I] + std::strlen(Search)));
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!SummaryLines().empty()) {
        std::printf("\nSummary\n");
        for (const auto& [Key, Line] : SummaryLines())
            std::printf("  %s\n", Line.c_str());
    }
    return 0;
}
