#pragma once

#include <cstdint>
#include <string>

// Lines that the benchmarks set as they run and that are printed together once all have run:
// the side-by-side ratios and the memory figures. A later line with the same key replaces
// the earlier one.
void SetSummaryLine(const std::string& Key, std::string Line);
