#include "Summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<std::string>& SummaryLines()
{
    static std::vector<std::string> Lines;
    return Lines;
}

}  // namespace

void AddSummaryLine(std::string Line)
{
    SummaryLines().push_back(std::move(Line));
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!SummaryLines().empty()) {
        std::printf("\nSummary\n");
        for (const std::string& Line : SummaryLines())
            std::printf("  %s\n", Line.c_str());
    }
    return 0;
}
