#pragma once

#include <cstdint>

// A small random search for slow tree fields: Trials random sets of angles, RND and Height are
// timed at Age 22, and the slowest few again at TreeAgeMax; prints what it finds. Run by
// figure-bench --tree_search=Trials, instead of the benchmarks.
void SearchSlowTrees(std::int32_t Trials);
