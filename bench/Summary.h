#pragma once

#include <string>

// Lines that the benchmarks add as they run and that are printed together once all have run:
// the side-by-side ratios and the memory figures.
void AddSummaryLine(std::string Line);
